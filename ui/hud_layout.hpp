#pragma once
// Where the play room's counters stand along the top of the view: hearts at the left, the
// coins at the right, the target bar in the middle and the broken-egg and clock pills a
// quarter in from either side, each moved only as far as it must to keep clear of its
// neighbours. In views too narrow for one row the target bar drops under the level banner.

namespace eggfall {

struct HudRow {
    double hearts_left = 20;  // the first heart's centre
    double hearts_step = 26;  // from one heart's centre to the next
    double broken_x = 0;      // the broken-egg pill's position
    double timer_x = 0;       // the clock pill's position
    double coins_x = 0;       // the coin's centre; its count stands 50 to the right
    double bar_y = 40;        // the target bar's position (its centre is W / 2)
};

HudRow hud_row(double view_width);

}  // namespace eggfall
