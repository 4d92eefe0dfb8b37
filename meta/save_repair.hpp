#pragma once
// The save file's text form and the repair of damaged files, apart from the storage.

#include <cstddef>
#include <string>
#include <string_view>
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
// Given the values of the last good copy, a value the file lost (missing, not a number, not a
// whole number, out of range) takes the copy's instead; a value the file still holds stays.
// The group always follows the current level.
SaveRead read_save_text(std::string_view text, const SaveValues* last_good = nullptr);

// The longest text format_save_text() writes: eight keys with the longest numbers.
inline constexpr std::size_t kSaveTextMax = 256;
// Writes the save file's text into `out` and returns its length: section "main" with the eight
// keys in their order, "key = value" each, byte for byte as the INI library writes them (the
// files players have rely on that form). Allocates nothing.
std::size_t format_save_text(const SaveValues& values, char (&out)[kSaveTextMax]);
std::string write_save_text(const SaveValues& values);

SaveValues save_values_of(const GameState& gs);
void apply_save_values(GameState& gs, const SaveValues& values);

}  // namespace eggfall
