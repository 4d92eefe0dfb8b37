#pragma once
// Where things stand on a map page, for every view size the game fits (800-1040 wide,
// 480 or 640 high): a path of 30 blocks snaking up the field in three rows.

#include <array>
#include <vector>

#include "core/sprite.hpp"

namespace eggfall {

struct MapLayout {
    // Block i holds the page's level i + 1; block 0 is bottom left, the path ends top right.
    std::array<Vec2, 30> blocks{};
    // Blocks shrink on narrow views so that the stones between them stay visible.
    double block_scale = 1;
    std::vector<Vec2> stones;
    Vec2 start_flag;
    std::array<Vec2, 5> hearts{};
    std::array<Vec2, 3> switches{};  // music, sound, exit
    std::array<Vec2, 2> items{};
    std::array<Vec2, 5> decos{};
};

MapLayout map_layout(double view_width, double view_height);

}  // namespace eggfall
