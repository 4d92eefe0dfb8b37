#include "meta/map_layout.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace eggfall {

MapLayout map_layout(double W, double H, const std::vector<int>& box_blocks) {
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

    // The margins: left of the first column (below the back arrow, above the start flag)
    // and right of the last (below the forward arrow, above the play button).
    const double block_half = 30 * L.block_scale;
    const double arrows_bottom = 80 + 35 + 4;
    const double flag_top = L.start_flag.y - 85 - 4;
    // A farm item (120 x 110, standing on its base) and the map chicken (70 x 64) share the
    // left margin, the item above.
    L.item_scale = 0.6;
    L.chicken_scale = 0.9;
    const double margin_x = (left - block_half) / 2;
    const double item_h = 110 * L.item_scale, chicken_h = 64 * L.chicken_scale;
    const double spare = std::max(0.0, flag_top - arrows_bottom - item_h - chicken_h) / 3;
    const double item_top = arrows_bottom + spare;
    L.items[0] = {margin_x, item_top + 105 * L.item_scale};
    const double chicken_top = item_top + item_h + spare;
    L.chicken = {margin_x, chicken_top + 60 * L.chicken_scale};
    // The other farm item stands under the bottom row, above the fence.
    L.items[1] = {W / 2, H - 45};
    // The farmer (110 x 160, feet at 150) in the right margin, in the middle of its height.
    L.farmer_scale = 0.8;
    const double farmer_h = 160 * L.farmer_scale;
    const double play_top = H - 75 - 38 - 4;
    const double farmer_top =
        arrows_bottom + std::max(0.0, play_top - arrows_bottom - farmer_h) / 2;
    L.farmer = {W - 48, farmer_top + 150 * L.farmer_scale};

    // Bushes (60 x 50, feet at 45) in the middle of the bands between the rows, sized to the
    // band, two in the lower band and three in the upper, between columns and away from the
    // gift boxes (52 wide, standing above their blocks).
    const double band = row_gap - 2 * block_half;
    L.deco_scale = std::clamp((band - 6) / 50, 0.4, 1.0);
    const double wanted[5][2] = {{2.5, 0}, {6.5, 0}, {1.5, 1}, {5.5, 1}, {7.5, 1}};
    std::vector<std::pair<double, int>> used;
    for (int d = 0; d < 5; ++d) {
        const int band_row = static_cast<int>(wanted[d][1]);
        const double yc = bottom_row - row_gap * (band_row + 0.5);
        const double half_w = 30 * L.deco_scale;
        auto clear = [&](double col) {
            const double cx = left + step * col;
            for (int b : box_blocks) {
                if (b < 0 || b >= 30 || b / 10 != band_row) continue;
                if (std::fabs(L.blocks[b].x - cx) < 26 + half_w + 2) return false;
            }
            for (const auto& [c, r] : used)
                if (r == band_row && std::fabs(c - col) < 0.99) return false;
            return true;
        };
        double col = wanted[d][0];
        for (const double shift : {0.0, 1.0, -1.0, 2.0, -2.0, 3.0, -3.0}) {
            const double c = wanted[d][0] + shift;
            if (c < 1.5 || c > 7.5) continue;
            if (clear(c)) {
                col = c;
                break;
            }
        }
        used.push_back({col, band_row});
        L.decos[d] = {left + step * col, yc + 20 * L.deco_scale};
    }
    return L;
}

}  // namespace eggfall
