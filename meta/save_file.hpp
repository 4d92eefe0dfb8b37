#pragma once
// The save file Save.sav: progress read once at start-up and written whole at every save.

#include <string>

namespace eggfall {

class Game;
struct GameState;

// Whether saves may replace Save.sav in this run: not once the file was there at start-up
// but could not be read, so the player's progress in it is never written over with defaults.
// The progress object owns it for the whole run and offers it as a service of the game.
struct SaveFileStatus {
    bool keep_file = false;
    // The first save that was skipped has said so; later ones stay quiet.
    bool told = false;
};

// Reads Save.sav into the game state, if it exists; damaged values are repaired and logged.
void load_game(Game& game);
// Writes the whole save file from the game state; a failure is logged with its reason, and
// nothing is written in a run that could not read the file that is there.
void save_game(Game& game);

}  // namespace eggfall
