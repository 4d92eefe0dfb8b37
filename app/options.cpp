#include "app/options.hpp"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <sstream>

// The build gives the project's version, so the binary, the packages and the metadata agree.
#ifndef EGGFALL_VERSION
#error "EGGFALL_VERSION is set by the build (the project's version in CMakeLists.txt)"
#endif

namespace eggfall {

namespace fs = std::filesystem;

const char* game_version() { return EGGFALL_VERSION; }

std::string window_title() { return std::string("Eggfall ") + game_version(); }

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
    auto* seed_opt = app.add_option("--seed", seed, "make every random draw reproducible");
    app.add_option("--ads", o.ads, "ads extension: local or scripted")
        ->check(CLI::IsMember({"local", "scripted"}));
    app.add_option("--os", o.os, "operating system the game believes it runs on")
        ->check(CLI::IsMember({"android", "ios", "other"}));
    app.add_flag("--autoplay", o.autoplay, "the autoplayer moves the basket");
    app.add_option("--screenshot", o.screenshot, "windowed: save a PNG of the window and quit");
    app.add_option("--frames", o.frames, "windowed: frames to run before the screenshot or quit");
    app.add_option("--asset-dir", o.asset_dir,
                   "folder of the built pictures, sounds and fonts (default: found beside "
                   "the binary)");
    app.add_flag("--fullscreen", o.fullscreen, "start in full screen");
    app.add_option("--room", o.room, "open this room right after start-up (levels, map, map1...)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    if (!display.empty()) {
        double w = 0, h = 0;
        char x = 0, rest = 0;
        if (std::sscanf(display.c_str(), "%lf%c%lf%c", &w, &x, &h, &rest) != 3 ||
            (x != 'x' && x != 'X') || !(w > 0) || !(h > 0)) {
            std::fprintf(stderr, "--display: expected WxH with two positive numbers, got %s\n",
                         display.c_str());
            return 2;
        }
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
    if (o.frames < 0) {
        std::fprintf(stderr, "--frames must not be negative\n");
        return 2;
    }
    return std::nullopt;
}

bool holds_assets(const fs::path& dir) {
    std::error_code ec;
    for (const char* part : {"sprites", "sounds", "fonts"})
        if (!fs::is_directory(dir / part, ec)) return false;
    return true;
}

AssetSearch find_assets(const std::string& asked, const fs::path& binary,
                        const std::string& build_assets) {
    AssetSearch search;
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
    const fs::path bin_dir = binary.parent_path();
    if (!bin_dir.empty() &&
        (look(bin_dir / ".." / "share" / "eggfall") || look(bin_dir / "assets")))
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
    if (argv0.find('/') != std::string::npos) {
        const fs::path p = fs::weakly_canonical(fs::absolute(argv0, ec), ec);
        return ec ? fs::path(argv0) : p;
    }
    // A bare name was found on PATH by the shell; find it the same way.
    std::stringstream dirs(path_env);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty()) dir = ".";
        const fs::path candidate = fs::path(dir) / argv0;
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
    return binary_from_argv0(argv0 ? argv0 : "", path_env ? path_env : "");
}

}  // namespace eggfall
