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

// What the player calls the item each unlock picture shows, for the announcement.
inline const char* unlock_item_name(int picture) {
    constexpr std::array<const char*, 18> kNames = {
        "Extra baskets", "Flying eggs",       "Wall",         "Every egg flies in", "Mixed speeds",
        "Surprise",      "Broken shelf",      "Frozen shelf", "Big basket",         "Lose 5 eggs",
        "Blinking eggs", "Egg wave",          "Lose 20 eggs", "Kick across",        "Cloud",
        "Cloud row",     "Clouds everywhere", "Kick them all"};
    return picture >= 0 && picture < static_cast<int>(kNames.size()) ? kNames[picture] : "";
}

// Pages map .. map14 announce; map15, map16 and every other room never do.
inline bool page_announces(int page_index) { return page_index >= 0 && page_index <= 14; }

}  // namespace eggfall
