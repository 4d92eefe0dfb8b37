#pragma once
// The balance report: every level played headless by the autoplayer, a perfect one and a
// human-like one, several plays a level, on all cores; a table of how each level went and a
// picture a designer reads at a glance.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/game_session.hpp"
#include "app/options.hpp"
#include "data/level_numbers.hpp"
#include "meta/lives.hpp"

namespace eggfall {

// A human-like player by default: 12 frames (200 ms, a practised player's eye-to-hand delay on
// a signal it waits for) and one press in twenty on the wrong pad (fast play with four pads
// under two thumbs).
inline constexpr int kHumanReaction = 12;
inline constexpr double kHumanWrong = 0.05;
// A play that has not ended after this many frames is stopped and said so (every level's clock
// is far shorter).
inline constexpr int kBalanceFrameCap = 300 * 60;
// Lives the player has at every start: more than a play can use, so none ever blocks a level.
inline constexpr int kBalanceLives = kFullLives;

struct BalancePlayer {
    std::string name;
    int reaction = 0;
    double wrong = 0;
};

// One play of one level.
struct BalanceRun {
    int level = 0;
    int player = 0;  // index into the players
    int play = 0;    // 0 .. plays-1
    std::uint64_t seed = 0;
    int target = 0;
    int laid = 0;    // eggs that came into play (every egg instance seen at the end of a frame)
    int caught = 0;  // the caught count the target is measured by (multipliers included)
    int basket = 0;  // eggs that went into a basket
    int broken = 0;
    int item_catches = 0;  // eggs caught with a special item on them
    bool won = false;
    bool capped = false;  // stopped at the frame cap without an outcome
    int frames = 0;       // frames played until the outcome showed (or the cap)
    int breaks_left = 0;  // the level's allowance of broken eggs, less those broken
    int time_left = 0;    // frames left on the level's clock
    int level_time = 0;   // the level's clock, in frames
    // Won: the share of the clock left when the target was reached (0..1). Lost: minus the
    // share of the target missing (-1..0). Near 0 either way is a close call.
    double margin = 0;
    // The processor time the play's frames took on the thread that played it, in seconds: the
    // one figure that differs from run to run.
    double frame_seconds = 0;
};

struct BalanceConfig {
    int first = 1;
    int last = kLastPlayableLevel;
    int plays = 3;
    int jobs = 0;  // 0: one per core
    std::uint64_t base_seed = 1;
    std::vector<BalancePlayer> players;
    std::string out_dir = "balance";
    int frame_cap = kBalanceFrameCap;
};

// One level and player over all its plays.
struct BalanceSummary {
    int level = 0;
    int player = 0;
    int plays = 0;
    int target = 0;
    double laid = 0, caught = 0, basket = 0, broken = 0, item_catches = 0, breaks_left = 0,
           time_left_s = 0;
    double win_rate = 0;       // 0..1
    double margin = 0;         // the mean margin
    int capped = 0;            // plays stopped at the cap
    int frames = 0;            // frames of all its plays
    double frame_seconds = 0;  // the processor time they took
};

// Microseconds a frame: processor time over frames (0 without frames).
double us_per_frame(double seconds, int frames);

// Summaries in the order (level, player).
std::vector<BalanceSummary> summarise(const BalanceConfig& config,
                                      const std::vector<BalanceRun>& runs);

// The `n` hardest levels for the human-like player (the last player): fewest wins first, then
// the lowest margin.
std::vector<BalanceSummary> hardest_levels(const BalanceConfig& config,
                                           const std::vector<BalanceRun>& runs, int n);

// The map pages by the human-like player's (the last player's) mean win rate over their
// levels, lowest first: (page, win rate), only pages that were played.
std::vector<std::pair<int, double>> pages_by_win_rate(const BalanceConfig& config,
                                                      const std::vector<BalanceRun>& runs);

// The map page (1..17) that holds a level.
inline int page_of(int level) { return (level - 1) / 30 + 1; }

// The seed of play `play` of `level` from the report's base seed; both players get the same.
std::uint64_t balance_seed(std::uint64_t base, int level, int play);

// Plays one level from a fresh in-memory save that stands at that level, with the autoplayer
// of the player's skill (0,0 is perfect), exactly as `eggfall --headless --seed SEED --ads
// scripted --autoplay [--autoplay-skill R,W]` with `set level/group_first/group_last/lives`,
// `goto play` and frames would.
// A play that has not ended after `frame_cap` frames stops there, capped and counted as lost.
BalanceRun play_balance_level(int level, std::uint64_t seed, const BalancePlayer& player,
                              int frame_cap = kBalanceFrameCap);

// Every run of the report, in a fixed order (level, player, play) whatever the jobs.
std::vector<BalanceRun> run_balance(const BalanceConfig& config);

// The tables: one row per level and player (means over its plays, won as the win rate), and
// one row per play.
std::string balance_table_csv(const BalanceConfig& config, const std::vector<BalanceRun>& runs);
std::string balance_runs_csv(const BalanceConfig& config, const std::vector<BalanceRun>& runs);

// The whole mode: plays, writes DIR/balance.csv, DIR/balance-runs.csv and DIR/balance.png,
// prints a summary. Returns the exit code.
int run_balance_report(const AppOptions& options);

}  // namespace eggfall
