/*
 * Plays a range of levels without a display, once with a perfect autoplayer and once with a
 * handicapped one, and reports how each fared. run_balance_report makes the configuration from the
 * options, run_balance shares the plays out among threads, and play_balance_level runs a single
 * session to its end. The records then go through summarise, on which the level table, the
 * rankings, the picture and the console figures draw. Each play builds its own platform, storage
 * and session; the list of results is shared, with one place per play.
 */
#include "app/balance_report.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "app/balance_picture.hpp"
#include "app/png_writer.hpp"
#include "core/game.hpp"
#include "data/level_table.hpp"
#include "items/item_play_hooks.hpp"
#include "platform/headless/headless_platform.hpp"
#include "platform/headless/memory_storage.hpp"
#include "play/break_counter.hpp"
#include "play/egg.hpp"
#include "play/fail_screen.hpp"
#include "play/item_hooks.hpp"
#include "play/target_tracker.hpp"
#include "play/win_screen.hpp"

namespace eggfall {

namespace {

// The game's own special items, counting the eggs caught with one on them. It passes every
// call on unchanged, so play is exactly as without it.
class CountingHooks : public ItemHooks {
public:
    int caught = 0;
    int caught_with_item = 0;

    // Each override has to hand on its arguments and its result; one that kept a call to itself
    // would change the play being measured.
    void attach_multiplier(Game& g, Egg& e) override { inner_.attach_multiplier(g, e); }
    void attach_pool(Game& g, Egg& e) override { inner_.attach_pool(g, e); }
    void reveal_item(Game& g, Egg& e) override { inner_.reveal_item(g, e); }
    void catch_item(Game& g, Egg& e) override {
        // Counted before the call is passed on, so has_item is read as it stood at the catch,
        // whatever the inner hook does to the egg.
        ++caught;
        if (e.has_item) ++caught_with_item;
        inner_.catch_item(g, e);
    }
    void remove_item(Game& g, Egg& e) override { inner_.remove_item(g, e); }
    void carry_item(Game& g, Egg& e) override { inner_.carry_item(g, e); }
    bool item_within(Game& g, double cx, double cy, double r) override {
        return inner_.item_within(g, cx, cy, r);
    }
    int wall_at(Game& g, double sx, double y1, double y2) override {
        return inner_.wall_at(g, sx, y1, y2);
    }
    int broken_shelf_under(Game& g, const Egg& e, bool right, double dy) override {
        return inner_.broken_shelf_under(g, e, right, dy);
    }
    bool broken_shelf_out(Game& g, bool right) override {
        return inner_.broken_shelf_out(g, right);
    }
    int broken_shelf_near(Game& g, const Egg& e, bool right, double dx, double dy) override {
        return inner_.broken_shelf_near(g, e, right, dx, dy);
    }
    void broken_shelves_placed(Game& g, bool right, std::vector<ShelfPlacement>& out) override {
        inner_.broken_shelves_placed(g, right, out);
    }
    bool extra_basket_at(Game& g, double x, double y) override {
        return inner_.extra_basket_at(g, x, y);
    }
    Instance* big_basket(Game& g) override { return inner_.big_basket(g); }
    void basket_location_step(Game& g, BasketSpot& l) override {
        inner_.basket_location_step(g, l);
    }
    bool egg_in_flight(Game& g) override { return inner_.egg_in_flight(g); }
    unsigned in_the_way(Game& g) override { return inner_.in_the_way(g); }
    int running_effects(Game& g, RunningEffect* out, int capacity) override {
        return inner_.running_effects(g, out, capacity);
    }

private:
    // Held by reference: the wrapped hooks belong elsewhere and have to outlive this object.
    ItemHooks& inner_ = item_play_hooks();
};

// Prints with a fixed number of decimals. -0.001 at 2 digits first gives "-0.00", which has no
// character besides '-', '0' and '.', so the sign is cut off; "-0.01" contains a 1 and keeps it.
std::string fixed(double v, int digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    // No "-0.00": the same mean prints the same whatever its sign of zero.
    if (std::string(buf).find_first_not_of("-0.") == std::string::npos && buf[0] == '-')
        return std::string(buf + 1);
    return buf;
}

// The processor time of the calling thread, in seconds; the clock where a system keeps no such
// time for threads.
double thread_seconds() {
#ifdef CLOCK_THREAD_CPUTIME_ID
    // Processor time leaves out the time a thread waits for a core, so a busy machine distorts the
    // cost of a frame less. Only the difference of two readings on the same thread has a meaning.
    timespec t{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) == 0)
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
#endif
    // Also reached when the thread clock exists but its call fails.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The threads the report plays on: as asked, or one per core (at least one when the count
// of cores is unknown).
unsigned thread_count(const BalanceConfig& c) {
    // Zero or a negative number of jobs counts as not set.
    if (c.jobs > 0) return static_cast<unsigned>(c.jobs);
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

// Depends on the base, the level and the play but not on the player, so both players meet the same
// seeds and their results can be compared. Level 12, play 3 adds 12003 to the scaled base; the
// sums stay distinct between levels as long as there are fewer than 1000 plays. Unsigned
// arithmetic may wrap here without harm.
std::uint64_t balance_seed(std::uint64_t base, int level, int play) {
    std::uint64_t s = base * 0x9e3779b97f4a7c15ull + static_cast<std::uint64_t>(level) * 1000 +
                      static_cast<std::uint64_t>(play);
    return splitmix64(s) % 1000000000ull;  // short enough to type into --seed
}

// Plays one level to a win or fail screen, to the frame cap, or until the play room is left, and
// returns the record. `player` and `play` are not set here; run_balance fills them in.
BalanceRun play_balance_level(int level, std::uint64_t seed, const BalancePlayer& player,
                              int frame_cap) {
    HeadlessPlatform hp("", seed, HeadlessPlatform::AdsMode::scripted);
    hp.device.echo_log = false;
    // The storage and hp are declared ahead of the session that uses them, so they are destroyed
    // after it.
    MemoryStorage storage;
    const Platform platform{hp.audio, hp.scripted_ads, hp.device, storage};
    std::optional<SkillSetting> skill;
    // Only a player with some handicap gets a skill setting. Its seed is derived from the game's,
    // so the same seed repeats the same slips.
    if (player.reaction != 0 || player.wrong != 0)
        skill = SkillSetting{player.reaction, player.wrong, autoplay_skill_seed(seed)};
    GameSession session(true, "", skill);
    session.start(platform, 1280, 720);
    Game& game = *session.game();
    CountingHooks hooks;
    // Provided before the play room is entered, so that no catch goes uncounted.
    game.provide<ItemHooks>(&hooks);

    // A save that stands at this level, its group of six and lives enough.
    GameState& gs = game.state;
    // The level, its group and the lives are in place before the room change, so the play room
    // starts out with them.
    gs.level = level;
    const LevelGroup group = group_of(level);
    gs.group_first = group.first;
    gs.group_last = group.last;
    gs.lives = kBalanceLives;
    game.world.goto_room("play");
    // The change has to be complete before the loop, which stops as soon as the room is not
    // "play".
    game.settle_room_change();

    BalanceRun run;
    run.level = level;
    run.seed = seed;
    InstanceId newest_egg = kNoInstance;
    bool outcome = false;
    // Taken after the set-up, so frame_seconds covers the loop and not the making of the session.
    const double started = thread_seconds();
    while (run.frames < frame_cap) {
        game.step(InputFrame{});
        hp.tick();
        // Counted before the tests for an end, so the frame that decides the level is included.
        ++run.frames;
        // Nobody listens to the recorded sounds and ads; keep them from piling up.
        hp.audio.take_ops();
        hp.take_ad_ops();
        // The count relies on eggs being visited by rising id: if 8 came before 7 in one step, 7
        // would not count as new. An egg that comes and goes within a single step is not seen.
        game.world.each<Egg>([&](Egg& egg) {
            // Ids rise with creation, so every egg newer than the newest seen is new.
            if (newest_egg == kNoInstance || egg.id() > newest_egg) {
                ++run.laid;
                newest_egg = egg.id();
            }
        });
        // Tested before the room, so a result screen counts as an outcome whichever room it is in.
        if (game.world.exists<WinScreen>() || game.world.exists<FailScreen>()) {
            outcome = true;
            break;
        }
        if (game.world.room() != "play") break;
    }
    run.frame_seconds = thread_seconds() - started;
    run.won = game.world.exists<WinScreen>();
    // Also true when the play room was left without a result screen, not just at the frame cap.
    run.capped = !outcome;
    // A win has moved the save to the next level; the table's record is this level's.
    gs.level = level;
    run.target = target_eggs(gs);
    run.caught = gs.caught;
    run.broken = gs.broken;
    run.basket = hooks.caught;
    run.item_catches = hooks.caught_with_item;
    run.breaks_left = remaining_breaks(gs);
    run.time_left = gs.time_left;
    // The clock's seconds times F, which puts it in the same unit as time_left.
    run.level_time = F * level_record(gs).clock_seconds;
    // The margin runs from -1 to 1. A win with 1800 of 3600 steps left scores 0.5; a loss with 15
    // of 20 eggs caught scores -(5 / 20) = -0.25. The clamp keeps a loss at zero when the target
    // was reached all the same, and a clock or target of zero gives 0 instead of a division by
    // zero.
    if (run.won)
        run.margin = run.level_time > 0 ? static_cast<double>(run.time_left) / run.level_time : 0;
    else
        run.margin =
            run.target > 0
                ? -std::clamp(static_cast<double>(run.target - run.caught) / run.target, 0.0, 1.0)
                : 0;
    return run;
}

std::vector<BalanceRun> run_balance(const BalanceConfig& c) {
    struct Job {
        int level, player, play;
    };
    std::vector<Job> jobs;
    // The jobs run by level, then player, then play, and the results keep that order. With levels
    // 1 to 2, two players and 3 plays, the job for level 2, second player, first play has index 6
    // + 3 + 0 = 9.
    for (int level = c.first; level <= c.last; ++level)
        for (int p = 0; p < static_cast<int>(c.players.size()); ++p)
            for (int k = 0; k < c.plays; ++k) jobs.push_back({level, p, k});
    // Sized in full before any thread starts: each job writes its own element and the vector never
    // grows, so the results need no lock.
    std::vector<BalanceRun> runs(jobs.size());
    if (jobs.empty()) return runs;

    std::mutex log_mutex;
    // Each result goes to its job's place, so the order never depends on the threads.
    auto play_job = [&](size_t i) {
        const Job& j = jobs[i];
        const BalancePlayer& who = c.players[static_cast<size_t>(j.player)];
        BalanceRun r = play_balance_level(j.level, balance_seed(c.base_seed, j.level, j.play), who,
                                          c.frame_cap);
        r.player = j.player;
        r.play = j.play;
        if (r.capped) {
            // Several threads may report at once; the lock keeps each message in one piece.
            std::lock_guard<std::mutex> lock(log_mutex);
            std::cerr << "balance: level " << r.level << ", " << who.name << ", seed " << r.seed
                      << ": no outcome after " << r.frames << " frames"
                      << (r.frames >= c.frame_cap ? " (the cap)" : " (the play room was left)")
                      << "; stopped there and counted as lost\n";
        }
        runs[i] = r;
    };
    // One play on this thread first: it sets up everything the game builds once per process
    // (kinds, rooms, the level table, service slots) before threads share it.
    play_job(0);

    // More threads than jobs would be idle. The upper bound is at least 1, as std::clamp needs
    // here, because an empty job list has already returned.
    const unsigned threads =
        std::clamp<unsigned>(thread_count(c), 1, static_cast<unsigned>(jobs.size()));
    // Starts at 1, since job 0 has been played above.
    std::atomic<size_t> next{1};
    auto work = [&] {
        // The atomic increment gives each index to one worker, and a worker stops at its first
        // index past the end. Long and short plays balance out, as threads take the next job when
        // they are free.
        for (size_t i = next++; i < jobs.size(); i = next++) play_job(i);
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
    // The workers refer to locals of this function, so all of them have to finish before it
    // returns.
    for (auto& t : pool) t.join();
    return runs;
}

double us_per_frame(double seconds, int frames) { return frames > 0 ? 1e6 * seconds / frames : 0; }

// Folds the runs of a level and player into one record. The map's key puts the result in order of
// level, then player, whatever the order of the runs.
std::vector<BalanceSummary> summarise(const BalanceConfig& c, const std::vector<BalanceRun>& runs) {
    std::map<std::pair<int, int>, BalanceSummary> by;
    for (const BalanceRun& r : runs) {
        BalanceSummary& s = by[{r.level, r.player}];
        s.level = r.level;
        s.player = r.player;
        s.target = r.target;
        ++s.plays;
        s.laid += r.laid;
        s.caught += r.caught;
        s.basket += r.basket;
        s.broken += r.broken;
        s.item_catches += r.item_catches;
        s.breaks_left += r.breaks_left;
        s.time_left_s += static_cast<double>(r.time_left) / F;
        // Each win adds 1, so after the division below 2 wins in 3 plays become about 0.667.
        s.win_rate += r.won ? 1 : 0;
        s.margin += r.margin;
        s.capped += r.capped ? 1 : 0;
        s.frames += r.frames;
        s.frame_seconds += r.frame_seconds;
    }
    std::vector<BalanceSummary> out;
    for (auto& [key, s] : by) {
        const double n = s.plays;
        // These fields turn from sums into means. `capped`, `frames` and `frame_seconds` are left
        // as totals, so the cost of a frame is total time over total frames and long plays weigh
        // more. A record exists only once a run was added, so n is never zero.
        for (double* v : {&s.laid, &s.caught, &s.basket, &s.broken, &s.item_catches, &s.breaks_left,
                          &s.time_left_s, &s.win_rate, &s.margin})
            *v /= n;
        out.push_back(s);
    }
    (void)c;
    return out;
}

std::string balance_table_csv(const BalanceConfig& c, const std::vector<BalanceRun>& runs) {
    std::ostringstream out;
    out << "level,page,player,plays,target,eggs_laid,caught,broken,won,margin,specials_caught,"
           "in_basket,breaks_left,time_left_s,capped,us_per_frame\n";
    for (const BalanceSummary& s : summarise(c, runs)) {
        // The fields have to follow the order of the header line. The player's name is written
        // without quotes, so it must not contain a comma.
        out << s.level << ',' << page_of(s.level) << ','
            << c.players[static_cast<size_t>(s.player)].name << ',' << s.plays << ',' << s.target
            << ',' << fixed(s.laid, 2) << ',' << fixed(s.caught, 2) << ',' << fixed(s.broken, 2)
            << ',' << fixed(s.win_rate, 3) << ',' << fixed(s.margin, 3) << ','
            << fixed(s.item_catches, 2) << ',' << fixed(s.basket, 2) << ','
            << fixed(s.breaks_left, 2) << ',' << fixed(s.time_left_s, 2) << ',' << s.capped << ','
            << fixed(us_per_frame(s.frame_seconds, s.frames), 3) << '\n';
    }
    return out.str();
}

std::string balance_runs_csv(const BalanceConfig& c, const std::vector<BalanceRun>& runs) {
    std::ostringstream out;
    out << "level,page,player,play,seed,target,eggs_laid,caught,broken,won,margin,"
           "specials_caught,in_basket,breaks_left,time_left_s,frames,capped,us_per_frame\n";
    for (const BalanceRun& r : runs) {
        // Plays count from 0 inside and from 1 in the file. The seed is listed as the session got
        // it, so a single play can be repeated.
        out << r.level << ',' << page_of(r.level) << ','
            << c.players[static_cast<size_t>(r.player)].name << ',' << r.play + 1 << ',' << r.seed
            << ',' << r.target << ',' << r.laid << ',' << r.caught << ',' << r.broken << ','
            << (r.won ? 1 : 0) << ',' << fixed(r.margin, 3) << ',' << r.item_catches << ','
            << r.basket << ',' << r.breaks_left << ','
            << fixed(static_cast<double>(r.time_left) / F, 2) << ',' << r.frames << ','
            << (r.capped ? 1 : 0) << ',' << fixed(us_per_frame(r.frame_seconds, r.frames), 3)
            << '\n';
    }
    return out.str();
}

std::vector<BalanceSummary> hardest_levels(const BalanceConfig& c,
                                           const std::vector<BalanceRun>& runs, int n) {
    // The last player is ranked, and the first serves as the perfect one; with a single player
    // both are the same.
    const int human = static_cast<int>(c.players.size()) - 1;
    std::map<int, BalanceSummary> perfect, hum;
    for (const BalanceSummary& s : summarise(c, runs)) {
        if (s.player == 0) perfect[s.level] = s;
        if (s.player == human) hum[s.level] = s;
    }
    std::vector<BalanceSummary> order;
    for (const auto& [level, s] : hum) order.push_back(s);
    // Fewest wins first, then the closest (or worst) margin; the perfect player's result breaks
    // ties; the lower level last.
    std::sort(order.begin(), order.end(), [&](const BalanceSummary& a, const BalanceSummary& b) {
        // Values that compare equal pass on to the next rule. The level number decides at the end,
        // and it is unique in the list, so the order is strict and the same on each run.
        if (a.win_rate != b.win_rate) return a.win_rate < b.win_rate;
        if (a.margin != b.margin) return a.margin < b.margin;
        // Looking up a level the first player lacks adds an empty summary. The reference stays
        // good when the next lookup adds one as well, because a std::map does not move its
        // elements.
        const BalanceSummary& pa = perfect[a.level];
        const BalanceSummary& pb = perfect[b.level];
        if (pa.win_rate != pb.win_rate) return pa.win_rate < pb.win_rate;
        if (pa.margin != pb.margin) return pa.margin < pb.margin;
        return a.level < b.level;
    });
    // A list shorter than n is returned whole.
    if (static_cast<int>(order.size()) > n) order.resize(static_cast<size_t>(n));
    return order;
}

std::vector<std::pair<int, double>> pages_by_win_rate(const BalanceConfig& c,
                                                      const std::vector<BalanceRun>& runs) {
    const int human = static_cast<int>(c.players.size()) - 1;
    std::map<int, std::pair<double, int>> pages;
    for (const BalanceSummary& s : summarise(c, runs)) {
        if (s.player != human) continue;
        // Gathers the sum of the win rates and the number of levels per page, so each level weighs
        // the same in the page's mean.
        auto& [sum, n] = pages[page_of(s.level)];
        sum += s.win_rate;
        ++n;
    }
    std::vector<std::pair<int, double>> out;
    for (const auto& [page, v] : pages) out.push_back({page, v.first / v.second});
    // Lowest win rate first. The map yields pages in rising order and the sort is stable, so of
    // two equal pages the lower number comes first.
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    return out;
}

namespace {

bool write_file(const std::filesystem::path& path, const std::string& content) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (f) f << content;
    // Buffered text may only reach the disk on closing, so the file is closed before the last
    // test; a full disk then shows up as a failure.
    if (f) f.close();
    if (!f) {
        std::cerr << "balance: writing " << path.string() << " failed\n";
        return false;
    }
    return true;
}

}  // namespace

// Runs the whole report and returns the exit code: 0 when both tables and the picture were
// written, 1 when the folder or any of them failed. Levels that were lost or stopped do not change
// the code.
int run_balance_report(const AppOptions& o) {
    BalanceConfig c;
    c.first = o.balance_first;
    c.last = o.balance_last;
    c.plays = o.balance_seeds;
    c.jobs = o.jobs;
    // Without a given seed the base is 1, so repeated reports play the same games.
    c.base_seed = o.seed ? *o.seed : 1;
    c.out_dir = o.balance_out;
    // The order matters: the rankings and the picture take index 0 as the perfect player and the
    // last one as the human-like.
    c.players.push_back({"perfect", 0, 0});
    c.players.push_back({"human", o.autoplay_skill_given ? o.autoplay_reaction : kHumanReaction,
                         o.autoplay_skill_given ? o.autoplay_wrong : kHumanWrong});

    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(c.out_dir, ec);
    // The folder test decides, not the error code from making it, so a folder that is already
    // there is fine.
    if (!fs::is_directory(c.out_dir, ec)) {
        std::cerr << "balance: cannot make the folder " << c.out_dir << "\n";
        return 1;
    }
    const unsigned threads = thread_count(c);
    std::cout << "balance: levels " << c.first << "-" << c.last << ", " << c.plays
              << (c.plays == 1 ? " play" : " plays") << " each, perfect and human-like (reaction "
              << c.players[1].reaction << " frames, wrong move "
              << fixed(c.players[1].wrong * 100, 1) << "%), on " << threads << " threads\n";
    std::cout.flush();

    const auto start = std::chrono::steady_clock::now();
    const std::vector<BalanceRun> runs = run_balance(c);
    const double played_s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    const fs::path dir(c.out_dir);
    // When the first table fails the second is not tried, but the picture below still is.
    bool ok = write_file(dir / "balance.csv", balance_table_csv(c, runs)) &&
              write_file(dir / "balance-runs.csv", balance_runs_csv(c, runs));
    std::string error;
    if (!write_png(draw_balance_picture(c, runs), (dir / "balance.png").string(), error)) {
        std::cerr << "balance: " << error << "\n";
        ok = false;
    }
    const double total_s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    const std::vector<BalanceSummary> sums = summarise(c, runs);
    const int levels = c.last - c.first + 1;
    for (size_t p = 0; p < c.players.size(); ++p) {
        int every = 0, some = 0, capped = 0;
        double rate = 0;
        for (const BalanceSummary& s : sums) {
            if (s.player != static_cast<int>(p)) continue;
            every += s.win_rate >= 1 ? 1 : 0;
            some += s.win_rate > 0 ? 1 : 0;
            // Sums the levels' win rates; dividing by the number of levels in the range gives the
            // mean printed below.
            rate += s.win_rate;
            capped += s.capped;
        }
        std::cout << "balance: " << (p == 0 ? "perfect   " : "human-like") << " won " << every
                  << " of " << levels << " levels in every play (" << some
                  << " in at least one), win rate " << fixed(100 * rate / levels, 1) << "%";
        if (capped > 0) std::cout << ", " << capped << " plays stopped at the frame cap";
        std::cout << "\n";
    }
    std::vector<BalanceSummary> hardest = hardest_levels(c, runs, 5);
    std::cout << "balance: hardest for the human-like player:";
    for (const BalanceSummary& s : hardest)
        std::cout << " " << s.level << " (won " << fixed(100 * s.win_rate, 0) << "%, margin "
                  << fixed(s.margin, 2) << ")";
    std::cout << "\n";
    const auto pages = pages_by_win_rate(c, runs);
    std::cout << "balance: hardest pages for the human-like player:";
    for (size_t i = 0; i < pages.size() && i < 3; ++i)
        std::cout << " " << pages[i].first << " (won " << fixed(100 * pages[i].second, 1) << "%)";
    std::cout << "\n";
    // What a frame costs: over every play, and the levels where it costs most.
    std::map<int, std::pair<double, int>> level_cost;
    double all_seconds = 0;
    long all_frames = 0;
    for (const BalanceRun& r : runs) {
        // Adds up the plays of both players, since the cost is reported per level.
        auto& [seconds, frames] = level_cost[r.level];
        seconds += r.frame_seconds;
        frames += r.frames;
        all_seconds += r.frame_seconds;
        all_frames += r.frames;
    }
    std::vector<std::pair<double, int>> slowest;
    for (const auto& [level, cost] : level_cost)
        slowest.push_back({us_per_frame(cost.first, cost.second), level});
    // Dearest first; equal costs go by the lower level.
    std::sort(slowest.begin(), slowest.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    // Total time over total frames, not a mean of the levels' means, so a level with more frames
    // counts for more.
    const double mean_us = all_frames > 0 ? 1e6 * all_seconds / static_cast<double>(all_frames) : 0;
    std::cout << "balance: a frame took " << fixed(mean_us, 3) << " us on the mean";
    // 1e6 / mean_us is the number of frames computed in a second, and dividing by F compares it
    // with the game's own pace. A mean of zero is skipped, as it would divide by zero.
    if (mean_us > 0) std::cout << " (" << fixed(1e6 / mean_us / F, 0) << "x real time)";
    std::cout << "; the slowest levels:";
    for (size_t i = 0; i < slowest.size() && i < 5; ++i)
        std::cout << " " << slowest[i].second << " (" << fixed(slowest[i].first, 3) << " us)";
    std::cout << "\n";
    std::cout << "balance: " << runs.size() << " plays in " << fixed(played_s, 2)
              << " s, the whole report in " << fixed(total_s, 2) << " s; wrote "
              << (dir / "balance.csv").string() << ", " << (dir / "balance-runs.csv").string()
              << " and " << (dir / "balance.png").string() << "\n";
    return ok ? 0 : 1;
}

}  // namespace eggfall
