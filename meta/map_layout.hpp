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
    // Decorations, each in open ground at a size that fits it: a farm item in the left margin
    // and one under the bottom row, the bushes in the bands between the rows, the farmer in
    // the right margin and the map chicken in the left one.
    std::array<Vec2, 2> items{};
    double item_scale = 1;
    std::array<Vec2, 5> decos{};
    double deco_scale = 1;
    Vec2 farmer;
    double farmer_scale = 1;
    Vec2 chicken;
    double chicken_scale = 1;
};

// With `box_blocks` (block indices that carry a gift box on this page), the bushes keep clear
// of the boxes, which stand above their blocks in the bands between the rows.
MapLayout map_layout(double view_width, double view_height,
                     const std::vector<int>& box_blocks = {});

}  // namespace eggfall
