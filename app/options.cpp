/*
 * Turns the command line into checked settings and finds the folder of pictures, sounds and fonts.
 * CLI11 writes plain options straight into the caller's AppOptions; those that need splitting go
 * through local strings and are checked after the parse, so a refused command line can leave the
 * struct partly filled. The asset search tries folders in order and records each one tried, and
 * the same record then feeds the message for a search that failed.
 */
#include "app/options.hpp"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "app/headless_runner.hpp"
#include "data/level_numbers.hpp"
#include "play/autoplayer.hpp"

// The build gives the project's version, so the binary, the packages and the metadata agree.
#ifndef EGGFALL_VERSION
#error "EGGFALL_VERSION is set by the build (the project's version in CMakeLists.txt)"
#endif

namespace eggfall {

namespace fs = std::filesystem;

const char* game_version() { return EGGFALL_VERSION; }

std::string window_title() { return std::string("Eggfall ") + game_version(); }

// The outputs are written only after each check has passed, so a refused text leaves `reaction`
// and `wrong` as they were. For "12,0.25" `used` becomes 7, the whole length; for "12,0.25x" it is
// still 7 against a length of 8, and the text is refused.
bool parse_autoplay_skill(const std::string& text, int& reaction, double& wrong,
                          std::string& error) {
    int r = 0;
    double p = 0;
    int used = 0;
    if (std::sscanf(text.c_str(), "%d,%lf%n", &r, &p, &used) != 2 ||
        used != static_cast<int>(text.size())) {
        error = "expected REACTION,WRONG (frames, then a chance from 0 to 1), got " + text;
        return false;
    }
    if (r < 0 || r > AutoplaySkill::kMaxReaction) {
        error = "the reaction time runs from 0 to " + std::to_string(AutoplaySkill::kMaxReaction) +
                " frames, got " + text;
        return false;
    }
    // Written as a negated range so that NaN, which %lf can read, is refused too: both comparisons
    // are false for it.
    if (!(p >= 0 && p <= 1)) {
        error = "the chance of a wrong move runs from 0 to 1, got " + text;
        return false;
    }
    reaction = r;
    wrong = p;
    return true;
}

// Gives 0 after --help or --version, 2 for a command line it refuses and nullopt when the program
// should go on. `o` must come in with its defaults, since an option that is absent leaves its
// field alone.
std::optional<int> parse_options(int argc, char** argv, AppOptions& o) {
    CLI::App app{"Eggfall: catch the eggs the hens lay."};
    app.set_version_flag("--version", std::string("eggfall ") + game_version(),
                         "print the version and quit");
    app.add_flag("--headless", o.headless, "run without a window, driven by a script");
    app.add_option("--script", o.script, "headless commands from FILE, or - for standard input");
    app.add_option("--save-dir", o.save_dir, "folder that holds Save.sav");
    std::string display;
    app.add_option("--display", display, "physical display size WxH (default 1280x720)");
    std::uint64_t seed = 0;
    // The handle is kept because no value of `seed` can mean "not given": --seed 0 is a valid
    // choice, and only count() tells it from the default.
    auto* seed_opt = app.add_option("--seed", seed, "make every random draw reproducible");
    app.add_option("--ads", o.ads, "ads extension: local or scripted")
        ->check(CLI::IsMember({"local", "scripted"}));
    app.add_option("--os", o.os, "operating system the game believes it runs on")
        ->check(CLI::IsMember({"android", "ios", "other"}));
    app.add_flag("--autoplay", o.autoplay, "the autoplayer moves the basket");
    std::string skill;
    app.add_option("--autoplay-skill", skill,
                   "the autoplayer's skill REACTION,WRONG: it plans on what it saw REACTION "
                   "frames ago and goes to a wrong position with chance WRONG per move "
                   "(default 0,0: perfect)");
    app.add_flag("--balance", o.balance,
                 "play every level headless with a perfect and a human-like autoplayer and "
                 "write a table and a picture of how they fare");
    app.add_option("--balance-out", o.balance_out,
                   "--balance: folder for balance.csv, balance-runs.csv and balance.png "
                   "(default ./balance)");
    std::string levels;
    app.add_option(
        "--balance-levels", levels,
        "--balance: the levels A-B to play (default 1-" + std::to_string(kLastPlayableLevel) + ")");
    app.add_option("--balance-seeds", o.balance_seeds,
                   "--balance: plays of each level for each player (default 3)");
    app.add_option("--jobs", o.jobs, "--balance: threads to play on (default: one per core)");
    app.add_option("--screenshot", o.screenshot, "windowed: save a PNG of the window and quit");
    app.add_option("--frames", o.frames, "windowed: frames to run before the screenshot or quit");
    app.add_option("--asset-dir", o.asset_dir,
                   "folder of the built pictures, sounds and fonts (default: found beside "
                   "the binary)");
    app.add_flag("--fullscreen", o.fullscreen, "start in full screen");
    app.add_option("--room", o.room, "open this room right after start-up (play, map, map1...)");
    app.footer(script_command_help());
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports --help and --version through exceptions as well; exit() prints what is due
        // and returns 0 for them. Its various error codes are folded into 2.
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    if (!display.empty()) {
        double w = 0, h = 0;
        char x = 0, rest = 0;
        // The last %c is there to catch trailing text: "1280x720" fills three values, while
        // "1280x720p" fills four and is refused.
        if (std::sscanf(display.c_str(), "%lf%c%lf%c", &w, &x, &h, &rest) != 3 ||
            (x != 'x' && x != 'X') || !(w > 0) || !(h > 0)) {
            std::fprintf(stderr, "--display: expected WxH with two positive numbers, got %s\n",
                         display.c_str());
            return 2;
        }
        // Infinity passes the test above, since it is greater than 0, and is stopped here.
        if (!(w <= kMaxDisplaySide) || !(h <= kMaxDisplaySide)) {
            std::fprintf(stderr, "--display: each side runs from 1 to %d pixels, got %s\n",
                         kMaxDisplaySide, display.c_str());
            return 2;
        }
        o.display_width = w;
        o.display_height = h;
        o.display_given = true;
    }
    if (seed_opt->count() > 0) o.seed = seed;
    if (!skill.empty()) {
        std::string e;
        if (!parse_autoplay_skill(skill, o.autoplay_reaction, o.autoplay_wrong, e)) {
            std::fprintf(stderr, "--autoplay-skill: %s\n", e.c_str());
            return 2;
        }
        o.autoplay_skill_given = true;
    }
    if (!levels.empty()) {
        int a = 0, b = 0, used = 0;
        // %n is not counted in the result, so a full read gives 2. "3-7" yields a = 3, b = 7 and
        // used = 3; "3--7" reads b as -7 and falls to a > b.
        if (std::sscanf(levels.c_str(), "%d-%d%n", &a, &b, &used) != 2 ||
            used != static_cast<int>(levels.size()) || a < 1 || b > kLastPlayableLevel || a > b) {
            std::fprintf(stderr, "--balance-levels: expected A-B with 1 <= A <= B <= %d, got %s\n",
                         kLastPlayableLevel, levels.c_str());
            return 2;
        }
        o.balance_first = a;
        o.balance_last = b;
    }
    if (o.balance_seeds < 1 || o.balance_seeds > 1000) {
        std::fprintf(stderr, "--balance-seeds runs from 1 to 1000, got %d\n", o.balance_seeds);
        return 2;
    }
    if (o.jobs < 0 || o.jobs > 1024) {
        std::fprintf(stderr, "--jobs runs from 1 to 1024 (0: one per core), got %d\n", o.jobs);
        return 2;
    }
    if (o.balance && o.headless) {
        std::fprintf(stderr, "--balance and --headless are separate modes; give one of them\n");
        return 2;
    }
    if (o.frames < 0) {
        std::fprintf(stderr, "--frames must not be negative\n");
        return 2;
    }
    // The rooms' earlier names, which desktop shortcuts and players' notes may still use.
    if (o.room == "levels") o.room = "play";
    if (o.room == "loading") o.room = "title";
    return std::nullopt;
}

// The error_code form makes a missing folder count as "no" instead of throwing. Only the three
// folders are looked for, not what is in them.
bool holds_assets(const fs::path& dir) {
    std::error_code ec;
    for (const char* part : {"sprites", "sounds", "fonts"})
        if (!fs::is_directory(dir / part, ec)) return false;
    return true;
}

AssetSearch find_assets(const std::string& asked, const fs::path& binary,
                        const std::string& build_assets) {
    AssetSearch search;
    // An empty path is skipped without a record, so it does not show up in the message. Others are
    // recorded before the test, which puts a successful folder last in `looked`.
    // /opt/bin/../share/eggfall is shown as /opt/share/eggfall.
    auto look = [&](const fs::path& dir) {
        if (dir.empty()) return false;
        const std::string shown = dir.lexically_normal().string();
        search.looked.push_back(shown);
        if (!holds_assets(dir)) return false;
        search.found = shown;
        return true;
    };
    if (!asked.empty()) {
        look(asked);
        return search;
    }
    // An installed tree: bin/ beside share/eggfall (cmake --install to any prefix but /usr),
    // or Debian's layout for games, games/ beside share/games/eggfall (the package, and an
    // install into /usr). Relative to the binary, so a moved tree still finds its own.
    const fs::path bin_dir = binary.parent_path();
    // The first hit ends the search. For /usr/games/eggfall the order is /usr/share/eggfall,
    // /usr/share/games/eggfall, /usr/games/assets. With an empty bin_dir these paths would be
    // taken from the current directory, so they are skipped.
    if (!bin_dir.empty() &&
        (look(bin_dir / ".." / "share" / "eggfall") ||
         look(bin_dir / ".." / "share" / "games" / "eggfall") || look(bin_dir / "assets")))
        return search;
    look(build_assets);
    return search;
}

std::string describe_missing_assets(const AssetSearch& search) {
    std::ostringstream out;
    out << "eggfall: the game's pictures, sounds and fonts were not found; looked in";
    const char* sep = " ";
    for (const auto& dir : search.looked) {
        out << sep << dir;
        sep = ", ";
    }
    if (search.looked.empty()) out << " no folder at all";
    out << ". A folder of them holds sprites/, sounds/ and fonts/; install the game again, "
           "or name the folder with --asset-dir DIR.";
    return out.str();
}

fs::path binary_from_argv0(const std::string& argv0, const std::string& path_env) {
    if (argv0.empty()) return {};
    std::error_code ec;
    // A slash means argv[0] is a path, and a relative one is resolved against the current
    // directory, so this must run before anything changes it. If resolving fails, the text is
    // returned as given.
    if (argv0.find('/') != std::string::npos) {
        const fs::path p = fs::weakly_canonical(fs::absolute(argv0, ec), ec);
        return ec ? fs::path(argv0) : p;
    }
    // A bare name was found on PATH by the shell; find it the same way.
    std::stringstream dirs(path_env);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        // An empty entry in PATH stands for the current directory: "/usr/bin::/opt" is read as
        // /usr/bin, ".", /opt.
        if (dir.empty()) dir = ".";
        const fs::path candidate = fs::path(dir) / argv0;
        // Links are resolved so that the folders beside the real file are searched, not those
        // beside a link to it.
        if (fs::is_regular_file(candidate, ec))
            return fs::weakly_canonical(fs::absolute(candidate, ec), ec);
    }
    return {};
}

fs::path own_binary(const char* argv0) {
    std::error_code ec;
    // Linux keeps the running program's real file here, symbolic links already followed.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty()) return self;
    const char* path_env = std::getenv("PATH");
    // Either pointer may be null, and a std::string cannot be built from null, so both fall back
    // to empty text; an empty name then gives an empty path.
    return binary_from_argv0(argv0 ? argv0 : "", path_env ? path_env : "");
}

}  // namespace eggfall
