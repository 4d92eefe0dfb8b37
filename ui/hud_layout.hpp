#pragma once
// Where the play room's counters stand along the top of the view: hearts at the left, the
// coins at the right, the target bar in the middle and the broken-egg and clock pills a
// quarter in from either side, each moved only as far as it must to keep clear of its
// neighbours. In views too narrow for one row the target bar drops under the level banner.

namespace eggfall {

// The counters' draw order: in front of everything play draws (kicked eggs and their items
// fly past them), behind the buttons and the boards.
inline constexpr int kCounterDepth = -5;

struct HudRow {
    double hearts_left = 20;  // the first heart's centre
    double hearts_step = 26;  // from one heart's centre to the next
    double broken_x = 0;      // the broken-egg pill's position
    double timer_x = 0;       // the clock pill's position
    double coins_x = 0;       // the coin's centre; its count stands 50 to the right
    double bar_y = 40;        // the target bar's position (its centre is W / 2)
};

HudRow hud_row(double view_width);

// The row of running effects: rings of kEffectRing pixels, five to a line, under the hearts
// and the broken-egg pill; in views so narrow that the target bar has dropped under the level
// banner and reaches over them, under the bar and its count instead.
inline constexpr double kEffectRing = 34;
inline constexpr double kEffectIcon = 26;
inline constexpr int kEffectsPerLine = 5;
struct HudSlot {
    double x = 0, y = 0;  // the ring's centre
};
HudSlot effect_slot(double view_width, int index);

}  // namespace eggfall
