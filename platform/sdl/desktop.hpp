#pragma once
// What the SDL backend offers the front end: the game in a window, and a screenshot of the
// game's current frame drawn without a display. The game reaches it only as a GameHost.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/api.hpp"

namespace eggfall {

class LocalAdNetwork;

// When the steps of a windowed start were done, in seconds after run_desktop began: what a
// start-up measurement reads. Zero for a step not reached.
struct StartupTrace {
    double video = 0;          // the video system is up
    double window = 0;         // the window is open
    double renderer = 0;       // it can be drawn in
    double services = 0;       // audio device and save folder are ready
    double started = 0;        // the game has started: save read, first room built
    double first_present = 0;  // the first frame is on the screen
};

struct DesktopConfig {
    std::string asset_dir;
    std::string save_dir;      // empty: the system's folder for the application's data
    std::optional<OsType> os;  // what the device reports; empty: the system SDL runs on
    std::optional<std::uint64_t> seed;
    // The display the view is fitted to; without it, the one the window opens on.
    bool display_given = false;
    double display_width = 1280;
    double display_height = 720;
    bool fullscreen = false;
    // Save what the window shows after `frames` frames (or the first), then quit.
    std::string screenshot;
    int frames = 0;
    std::string title = "Eggfall";
    // The window's icon, a PNG; empty: the system's default icon.
    std::string icon;
    // Workers that decode sprite sheets ahead of need; -1: as many as the machine's cores
    // suit, 0: each sheet is decoded when first drawn.
    int decode_threads = -1;
    // Filled in as the start goes, when given.
    StartupTrace* trace = nullptr;
};

// Runs the game in a window until the player quits; returns the exit code.
int run_desktop(const DesktopConfig& config, GameHost& game);

// Draws the game's current frame with the software renderer at the view's camera size and
// writes it to a PNG file; with `ads`, the simulated ad network's banner or card over it, as
// a window shows them.
bool render_screenshot(GameHost& game, const std::string& asset_dir, const std::string& file,
                       Device& device, std::string& error, const LocalAdNetwork* ads = nullptr);

// The two as a table, which a program may take from the backend's module at run time.
struct SdlBackend {
    int (*run_desktop)(const DesktopConfig& config, GameHost& game);
    bool (*render_screenshot)(GameHost& game, const std::string& asset_dir, const std::string& file,
                              Device& device, std::string& error, const LocalAdNetwork* ads);
};
// Changes whenever the table or what its functions take changes, so that a module of another
// build is refused rather than called.
inline constexpr int kSdlBackendAbi = 2;
// The table; null for a caller built with another kSdlBackendAbi or DesktopConfig.
extern "C" const SdlBackend* eggfall_sdl_backend(int abi, std::size_t config_size);

}  // namespace eggfall
