#pragma once
// Which wins announce a new item, where, and with which picture.

#include <array>

namespace eggfall {

// Winning one of these levels raises the unlock flag.
inline constexpr std::array<int, 17> kUnlockLevels = {6,   18,  30,  48,  60,  90,  120, 150, 180,
                                                      210, 240, 270, 300, 330, 360, 390, 420};

// The picture of the unlock strip for the current level; level 451's frame 17 is never
// announced, since 450 is no milestone.
inline int unlock_picture_of_level(int level) {
    constexpr std::array<int, 18> kLevels = {7,   19,  31,  49,  61,  91,  121, 151, 181,
                                             211, 241, 271, 301, 331, 361, 391, 421, 451};
    for (int i = 0; i < static_cast<int>(kLevels.size()); ++i)
        if (kLevels[i] == level) return i;
    return 0;
}

// The kind each unlock picture shows: the kind the level start board lists for the first time
// at the level after the milestone.
inline int unlock_item_kind(int picture) {
    constexpr std::array<int, 18> kKinds = {3,  4,  6,  5,  7,  12, 13, 14, 15,
                                            16, 17, 18, 19, 20, 21, 22, 23, 24};
    return picture >= 0 && picture < static_cast<int>(kKinds.size()) ? kKinds[picture] : -1;
}

// Pages map .. map14 announce; map15, map16 and every other room never do.
inline bool page_announces(int page_index) { return page_index >= 0 && page_index <= 14; }

}  // namespace eggfall
