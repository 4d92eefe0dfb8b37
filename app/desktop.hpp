#pragma once
// What the SDL backend offers the front end.

#include <string>

#include "app/options.hpp"

namespace eggfall {

class Game;

// Runs the game in a window until the player quits; returns the exit code.
int run_desktop(const AppOptions& options);
// Renders the game's current frame with the software renderer into a PNG file.
bool render_screenshot(Game& game, const std::string& asset_dir, const std::string& file,
                       std::string& error);

}  // namespace eggfall
