#pragma once
// Puts a whole game together: the start-up list, the autoplayer and the services one folder
// offers another. Everything that runs a game (the window, the headless mode, the browser,
// tests and benchmarks) builds it through here, so they all run the same game.

#include <memory>

#include "core/game.hpp"

namespace eggfall {

// Wires a game made on a platform; start it afterwards with Game::start.
void wire_game(Game& game);
// A wired game on the platform.
std::unique_ptr<Game> make_game(const Platform& platform);

}  // namespace eggfall
