#pragma once
// The save file Save.sav: progress read once at start-up and written whole at every save.

#include <string>

namespace eggfall {

class Game;
struct GameState;

// Reads Save.sav into the game state, if it exists; damaged values are repaired and logged.
void loadscr(Game& game);
// Writes the whole save file from the game state.
void savescr(Game& game);

}  // namespace eggfall
