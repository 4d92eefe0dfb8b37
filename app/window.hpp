#pragma once
// The desktop front end: the game in a window, and a picture of a game's current frame.
// Only in builds with the SDL backend.

#include <string>

#include "app/options.hpp"
#include "core/game.hpp"
#include "platform/headless/local_ads.hpp"

namespace eggfall {

// Runs a wired game in a window with the given options until the player quits.
int run_window(const AppOptions& options);
// Draws the game's current frame as a player would see it into a PNG file, with the simulated
// ad network's banner or card over it when `ads` is given.
bool screenshot_game(Game& game, const std::string& asset_dir, const std::string& file,
                     std::string& error, const LocalAdNetwork* ads = nullptr);

}  // namespace eggfall
