#pragma once
// Level numbers: the last level, and the groups of six the player takes them in.

namespace eggfall {

// Level numbers run 1..kLastLevel; kLastLevel is where the player stands after winning the
// last level that has a block, and is never played.
inline constexpr int kLastLevel = 511;
inline constexpr int kLastPlayableLevel = kLastLevel - 1;

// Levels are taken six at a time: 1-6, 7-12, 13-18, ... Winning a group's last level opens
// the next group; losing the last life goes back to the first level of the group.
inline constexpr int kGroupLevels = 6;

struct LevelGroup {
    int first;
    int last;
};

// The group that holds `level`; a level below 1 counts as level 1.
constexpr LevelGroup group_of(int level) {
    const int first = (level - 1) / kGroupLevels * kGroupLevels + 1;
    return {first, first + kGroupLevels - 1};
}

}  // namespace eggfall
