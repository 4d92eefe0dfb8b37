#pragma once
// Which wins announce a new item, where, and with which picture.

#include <array>

#include "data/milestones.hpp"

namespace eggfall {

// Winning one of the first seventeen milestones raises the unlock flag. The eighteenth, 450,
// opens its gift box onto an item, but no win announces it.
inline constexpr int kUnlockMilestones = kItemMilestones - 1;

inline bool level_unlocks_item(int level) {
    const int i = milestone_index(level);
    return i >= 0 && i < kUnlockMilestones;
}

// The picture of the unlock strip for the current level: the item of the milestone just
// before it (the announcement comes on the page of the level after the win), 0 for any other
// level. Level 451's picture, the eighteenth, is never announced.
inline int unlock_picture_of_level(int level) {
    const int i = milestone_index(level - 1);
    return i >= 0 && i < kItemMilestones ? i : 0;
}

// The kind each unlock picture shows: the kind the level start board lists for the first time
// at the level after the milestone. The announcement names it as the board does.
inline int unlock_item_kind(int picture) {
    constexpr std::array<int, kItemMilestones> kKinds = {3,  4,  6,  5,  7,  12, 13, 14, 15,
                                                         16, 17, 18, 19, 20, 21, 22, 23, 24};
    return picture >= 0 && picture < static_cast<int>(kKinds.size()) ? kKinds[picture] : -1;
}

// Pages map .. map14 announce; map15, map16 and every other room never do.
inline bool page_announces(int page_index) { return page_index >= 0 && page_index <= 14; }

}  // namespace eggfall
