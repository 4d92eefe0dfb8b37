#include "ui/hud_layout.hpp"

#include <algorithm>

namespace eggfall {

namespace {
// Extents of the pictures, from their positions (see the play sprites): a pill reaches 18
// left and 106 right (the coin's plate too), a heart 14 either way, the bar 100 and the
// banner's plate 48.
constexpr double kPillLeft = 18, kPillRight = 106;
constexpr double kHeartHalf = 14;
constexpr double kBarHalf = 100;
constexpr double kPlateHalf = 48;
constexpr double kGap = 4;
// The bar's place when it has to leave the top row: under the pills (which reach y = 51).
constexpr double kSecondRowBarY = 66;
// The pills reach this far down; the bar's count is written 20 under the bar, 15 high.
constexpr double kPillsBottom = 51;
constexpr double kBarCountBottom = 30;
constexpr double kEffectsLeft = 6;
}  // namespace

HudSlot effect_slot(double W, int index) {
    const HudRow row = hud_row(W);
    const double half = kEffectRing / 2;
    const double right = kEffectsLeft + kEffectsPerLine * kEffectRing;
    double top = kPillsBottom + kGap;
    if (right + kGap > W / 2 - kBarHalf && row.bar_y + kBarCountBottom > top)
        top = row.bar_y + kBarCountBottom + kGap;
    const int col = index % kEffectsPerLine, line = index / kEffectsPerLine;
    return {kEffectsLeft + half + col * kEffectRing, top + half + line * kEffectRing};
}

HudRow hud_row(double W) {
    HudRow row;
    row.coins_x = W - 120;
    const double coins_left = row.coins_x - kPillLeft;
    auto place = [&](double middle_half) {
        const double hearts_right = row.hearts_left + 4 * row.hearts_step + kHeartHalf;
        const double broken_lo = hearts_right + kGap + kPillLeft;
        const double broken_hi = W / 2 - middle_half - kGap - kPillRight;
        const double timer_lo = W / 2 + middle_half + kGap + kPillLeft;
        const double timer_hi = coins_left - kGap - kPillRight;
        if (broken_lo > broken_hi || timer_lo > timer_hi) return false;
        // Where they stood, a quarter in from either side, unless that touches a neighbour.
        row.broken_x = std::clamp(W / 4 - 25, broken_lo, broken_hi);
        row.timer_x = std::clamp(W * 3 / 4 - 25, timer_lo, timer_hi);
        return true;
    };
    if (place(kBarHalf)) return row;
    // The bar goes under the banner; then the hearts close up if that is still not enough.
    row.bar_y = kSecondRowBarY;
    if (place(kPlateHalf)) return row;
    row.hearts_step = 22;
    if (place(kPlateHalf)) return row;
    // Narrower than any view the fitting gives for a landscape display: keep the quarters.
    row.broken_x = W / 4 - 25;
    row.timer_x = W * 3 / 4 - 25;
    return row;
}

}  // namespace eggfall
