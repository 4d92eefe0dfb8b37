#pragma once
// Command-line options of the eggfall binary.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/level_numbers.hpp"

namespace eggfall {

// No display is larger than this on either side.
inline constexpr int kMaxDisplaySide = 100000;

struct AppOptions {
    bool headless = false;
    std::string script = "-";
    std::string save_dir;  // empty: the platform's user data folder
    double display_width = 1280;
    double display_height = 720;
    bool display_given = false;
    std::optional<std::uint64_t> seed;
    std::string ads = "local";
    std::string os = "other";
    bool autoplay = false;
    // The autoplayer's skill (--autoplay-skill REACTION,WRONG): it plans on what it saw
    // `autoplay_reaction` frames ago and slips to a wrong position with chance `autoplay_wrong`
    // per decision. 0,0 is the perfect player.
    int autoplay_reaction = 0;
    double autoplay_wrong = 0;
    bool autoplay_skill_given = false;
    // The balance report (--balance): every level in [balance_first, balance_last] played
    // `balance_seeds` times by a perfect and a human-like autoplayer, on `jobs` threads
    // (0: one per core), written to balance_out.
    bool balance = false;
    std::string balance_out = "balance";
    int balance_first = 1;
    int balance_last = kLastPlayableLevel;
    int balance_seeds = 3;
    int jobs = 0;
    // Windowed: save what the window shows after this many frames, then quit.
    std::string screenshot;
    int frames = 0;
    // Given: --asset-dir. After start-up: the folder found (empty when there is none).
    std::string asset_dir;
    // Where the assets were looked for, when none were found: said again by a failed screenshot.
    std::string asset_problem;
    bool fullscreen = false;
    // A developer's aid: the room to open right after start-up instead of the title.
    std::string room;
};

// Reads "REACTION,WRONG" (frames 0..600, chance 0..1); false with a reason otherwise.
bool parse_autoplay_skill(const std::string& text, int& reaction, double& wrong,
                          std::string& error);

// Parses the command line; returns an exit code to stop with, or nullopt to run.
std::optional<int> parse_options(int argc, char** argv, AppOptions& out);

// The game's version, as --version, the window title and the packages give it.
const char* game_version();
// The window's title: the game's name and its version.
std::string window_title();

// Where the built pictures, sounds and fonts were looked for, and the first folder holding them.
struct AssetSearch {
    std::string found;  // empty: none of the folders holds them
    std::vector<std::string> looked;
};

// A folder holds the game's assets when it has its sprites/, sounds/ and fonts/ folders.
bool holds_assets(const std::filesystem::path& dir);

// An --asset-dir the player gave is the only place looked at: a wrong one is reported, not
// quietly replaced. Otherwise: ../share/eggfall beside the installed binary's bin/, then
// ../share/games/eggfall beside its games/ (Debian's layout for games), then an assets/ folder
// beside the binary, then the build folder the binary was built in.
AssetSearch find_assets(const std::string& asked, const std::filesystem::path& binary,
                        const std::string& build_assets);

// One clear message for a search that found nothing: every folder tried and what to do.
std::string describe_missing_assets(const AssetSearch& search);

// The running program's own file: the system's record of it where there is one, otherwise
// argv[0] as a path, or looked up on `path_env` (PATH) when it is a bare name.
std::filesystem::path own_binary(const char* argv0);
std::filesystem::path binary_from_argv0(const std::string& argv0, const std::string& path_env);

}  // namespace eggfall
