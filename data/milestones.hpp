#pragma once
// The milestone levels: the last levels of groups of six where the map shows a gift box.
// The boxes, the item unlocks and the unlock pictures all follow from this one list.

#include <array>

namespace eggfall {

// In level order. Each of the first kItemMilestones opens onto the next new item, in this
// order: its gift box shows that item once the level is passed, and the unlock picture of
// that item belongs to the level after it. The last two close the last two pages and open
// onto nothing.
inline constexpr std::array<int, 20> kMilestones = {
    6, 18, 30, 48, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330, 360, 390, 420, 450, 480, 510};
inline constexpr int kItemMilestones = 18;

// The index of `level` in kMilestones, or -1 for a level that is no milestone.
constexpr int milestone_index(int level) {
    for (int i = 0; i < static_cast<int>(kMilestones.size()); ++i)
        if (kMilestones[i] == level) return i;
    return -1;
}

}  // namespace eggfall
