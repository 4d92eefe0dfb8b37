/*
 * Copies the level table into the game state's per-level arrays, wave by wave where a value has
 * one entry per wave.
 */
#include "data/target_setup.hpp"

#include "data/level_table.hpp"

namespace eggfall {

void target_setup(GameState& gs) {
    const auto& table = level_table();
    // Index 0 is left untouched; the last index written is 511.
    for (int level = 1; level <= kLevelRecords; ++level) {
        const LevelRecord& rec = table[level];
        gs.notar[level] = rec.notar;
        // A level has one target, so only slot 0 is filled.
        gs.tartype[level][0] = rec.tartype;
        gs.tarno[level][0] = rec.tarno;
        gs.totalbrokeneggs[level] = rec.totalbrokeneggs;
        gs.leveltime[level] = rec.leveltime;
        for (int w = 0; w < kWaves; ++w) {
            gs.speedvalues[level][w] = rec.speedvalues[w];
            gs.rangevalues[level][w] = rec.rangevalues[w];
            gs.intervalspace[level][w] = rec.intervalspace[w];
        }
    }
}

}  // namespace eggfall
