#pragma once
// The constant per-level parameters: target, break allowance, clock length and
// the speed, burst size and pause of each of the four waves.

#include <array>

#include "core/game_state.hpp"

namespace eggfall {

struct LevelRecord {
    int notar;
    int tartype;
    int tarno;
    int totalbrokeneggs;
    int leveltime;
    std::array<double, 4> speedvalues;
    std::array<int, 4> rangevalues;
    std::array<int, 4> intervalspace;
};

// Indexed by level number 1..kLevelRecords; record 0 is unused and all zero.
// Built on first use, constant afterwards.
const std::array<LevelRecord, kLevelRecords + 1>& level_table();

}  // namespace eggfall
