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

// What the player calls the item each unlock picture shows, for the announcement.
inline const char* unlock_item_name(int picture) {
    constexpr std::array<const char*, kItemMilestones> kNames = {
        "Extra baskets", "Flying eggs",       "Wall",         "Every egg flies in", "Mixed speeds",
        "Surprise",      "Broken shelf",      "Frozen shelf", "Big basket",         "Lose 5 eggs",
        "Blinking eggs", "Egg wave",          "Lose 20 eggs", "Kick across",        "Cloud",
        "Cloud row",     "Clouds everywhere", "Kick them all"};
    return picture >= 0 && picture < static_cast<int>(kNames.size()) ? kNames[picture] : "";
}

// Pages map .. map14 announce; map15, map16 and every other room never do.
inline bool page_announces(int page_index) { return page_index >= 0 && page_index <= 14; }

}  // namespace eggfall
