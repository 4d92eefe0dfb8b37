#include "app/options.hpp"

#include <CLI/CLI.hpp>
#include <cstdio>

namespace eggfall {

std::optional<int> parse_options(int argc, char** argv, AppOptions& o) {
    CLI::App app{"Eggfall: catch the eggs the hens lay."};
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
    app.add_option("--asset-dir", o.asset_dir, "folder of the built pictures, sounds and fonts");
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

}  // namespace eggfall
