#pragma once
// The constant per-level parameters: target, break allowance, clock length and
// the speed, burst size and pause of each of the four waves.

#include <array>

#include "core/game_state.hpp"
#include "data/level_numbers.hpp"

namespace eggfall {

// The level table has a record for every level number; index 0 is unused.
inline constexpr int kLevelRecords = kLastLevel;
inline constexpr int kWaves = 4;

struct LevelRecord {
    // Every level has one target, of kind 0: catch target_eggs eggs.
    int targets;
    int target_kind;
    int target_eggs;
    // Eggs that may break before the level is lost.
    int break_allowance;
    int clock_seconds;
    // Per wave: the eggs' roll speed, the eggs a hen lays in one burst, the frames between bursts.
    std::array<double, kWaves> wave_speeds;
    std::array<int, kWaves> wave_bursts;
    std::array<int, kWaves> wave_pauses;
};

// Indexed by level number 1..kLevelRecords; record 0 is unused and all zero.
// Built on first use, constant afterwards.
const std::array<LevelRecord, kLevelRecords + 1>& level_table();

// The level whose table record the play uses: the current level, or the nearest level that
// has a record when the current level is out of range (a hand-set value).
inline int record_level(const GameState& gs) {
    return gs.level < 1 ? 1 : gs.level > kLevelRecords ? kLevelRecords : gs.level;
}

// The record of the level being played.
inline const LevelRecord& level_record(const GameState& gs) {
    return level_table()[record_level(gs)];
}

}  // namespace eggfall
