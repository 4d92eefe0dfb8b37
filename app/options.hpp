#pragma once
// Command-line options of the eggfall binary.

#include <cstdint>
#include <optional>
#include <string>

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
    // Windowed: save what the window shows after this many frames, then quit.
    std::string screenshot;
    int frames = 0;
    std::string asset_dir;
    bool fullscreen = false;
    // A developer's aid: the room to open right after start-up instead of the title.
    std::string room;
};

// Parses the command line; returns an exit code to stop with, or nullopt to run.
std::optional<int> parse_options(int argc, char** argv, AppOptions& out);

}  // namespace eggfall
