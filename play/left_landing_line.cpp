#include "play/left_landing_line.hpp"

#include <cmath>
#include <numbers>

#include "core/game.hpp"

namespace eggfall {

namespace {
// Hens sit this far in from the screen edge; the line reaches a little past them.
constexpr double kHenInset = 30;
constexpr double kReachBeyond = 4;
}  // namespace

// Scales the line so that, tilted by 15 degrees, it reaches `reach` pixels sideways.
double collision_line_scale(const Sprite& s, double reach) {
    const double length = reach / std::cos(15 * std::numbers::pi / 180) + kReachBeyond;
    return length / s.width;
}

void LeftLandingLine::create(Game& game) {
    set_sprite("spr_landing_line");
    depth = 0;
    visible = false;
    image_angle = -15;
    image_xscale = -collision_line_scale(*sprite, x - kHenInset);
    (void)game;
}

void LeftLandingLine::fields(FieldVisitor& v) { v.field("shelf", shelf); }

EGGFALL_REGISTER_KIND(LeftLandingLine);

}  // namespace eggfall
