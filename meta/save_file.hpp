#pragma once
// The save file Save.sav: progress read once at start-up and written whole at every save,
// with a copy of the last save that was written whole beside it.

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

const std::string& save_file_name();
// The game's own copy of the last save that went through whole. When Save.sav needs repair
// and the copy reads whole, each value Save.sav lost is taken from it.
const std::string& last_good_file_name();

// Reads Save.sav into the game state, if it exists; damaged values are repaired and logged.
void load_game(Game& game);
// Writes the whole save file from the game state: formatted at once, written off the game's
// thread. A failure is logged with its reason (at the latest by the next save, flush or frame
// of the progress object), and nothing is written in a run that could not read the file.
void save_game(Game& game);
// Returns once every save made so far is on the disk, and logs any that failed.
void save_flush(Game& game);
// Logs the saves that failed off the game's thread since the last call.
void report_save_failures(Game& game);

}  // namespace eggfall
