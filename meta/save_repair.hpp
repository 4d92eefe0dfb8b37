#pragma once
// The save file's text form and the repair of damaged files, apart from the storage.

#include <string>
#include <vector>

#include "core/game_state.hpp"

namespace eggfall {

inline constexpr int kLastLevel = 511;
// Counts (coins, lives) are capped here so that later additions cannot overflow.
inline constexpr int kMaxCount = 999999999;

// The eight saved values, with the start-up defaults.
struct SaveValues {
    int coins = 0;
    int life = 4;
    int levelpro = 1;
    int nomusic = 0;
    int nosound = 0;
    int donereview = 0;
    int startlevel = 1;
    int endlevel = 6;
};

struct SaveRead {
    SaveValues values;
    // What had to be repaired, one note per value; empty for a sound file.
    std::vector<std::string> repairs;
};

// Reads the text of a save file; bad values take their default or the nearest valid value.
SaveRead read_save_text(const std::string& text);
std::string write_save_text(const SaveValues& values);
SaveValues save_values_of(const GameState& gs);
void apply_save_values(GameState& gs, const SaveValues& values);

}  // namespace eggfall
