#include "meta/map_layout.hpp"

#include <algorithm>
#include <cmath>

namespace eggfall {

MapLayout map_layout(double W, double H) {
    MapLayout L;
    // The path keeps clear of the arrows at the top corners, the play button at the bottom
    // right and the switches at the bottom left.
    const double left = 130;
    const double right = W - 120;
    const double step = (right - left) / 9;
    L.block_scale = std::clamp((step - 20) / 60, 0.7, 0.9);
    const double bottom_row = H >= 600 ? H - 170 : H - 145;
    const double top_row = H >= 600 ? 190 : 150;
    const double row_gap = (bottom_row - top_row) / 2;

    for (int i = 0; i < 30; ++i) {
        const int row = i / 10;
        const int col = row % 2 == 0 ? i % 10 : 9 - i % 10;
        L.blocks[i] = {left + step * col, bottom_row - row_gap * row};
    }
    // Stones along each stretch between neighbours, clear of the blocks at both ends.
    const double clear = 30 * L.block_scale + 6;
    for (int i = 0; i + 1 < 30; ++i) {
        const Vec2 a = L.blocks[i];
        const Vec2 b = L.blocks[i + 1];
        const double d = std::hypot(b.x - a.x, b.y - a.y);
        const double room = d - 2 * clear;
        const int n = std::max(1, static_cast<int>(room / 24));
        for (int k = 1; k <= n; ++k) {
            const double t = (clear + room * k / (n + 1)) / d;
            L.stones.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        }
    }
    L.start_flag = {left - 62, bottom_row + 28};
    for (int i = 0; i < 5; ++i) L.hearts[i] = {44.0 + 28 * i, 30};
    L.switches = {Vec2{50, H - 42}, Vec2{112, H - 42}, Vec2{174, H - 42}};
    // Farm items in the open ground beside the turns of the path.
    L.items = {Vec2{left - 55, bottom_row - row_gap * 0.35}, Vec2{W / 2, H - 48}};
    L.decos = {Vec2{left + step * 2.5, bottom_row - row_gap * 0.45},
               Vec2{left + step * 6.5, bottom_row - row_gap * 0.45},
               Vec2{left + step * 1.5, bottom_row - row_gap * 1.45},
               Vec2{left + step * 5.5, bottom_row - row_gap * 1.45},
               Vec2{left + step * 8.5, bottom_row - row_gap * 1.45}};
    return L;
}

}  // namespace eggfall
