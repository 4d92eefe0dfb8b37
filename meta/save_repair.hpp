#pragma once
// The save file's text form and the repair of damaged files, apart from the storage.

#include <string>
#include <vector>

#include "core/game_state.hpp"

namespace eggfall {

// Counts (coins, lives) are capped here so that later additions cannot overflow.
inline constexpr int kMaxCount = 999999999;

// The eight saved values; their defaults are the game state's own.
using SaveValues = SavedState;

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
