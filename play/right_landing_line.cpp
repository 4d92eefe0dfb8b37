/*
 * Lays a hidden, tilted line from its own x towards the right screen edge, stretched to suit the
 * view's width.
 */
#include "play/right_landing_line.hpp"

#include "core/game.hpp"
#include "play/left_landing_line.hpp"

namespace eggfall {

void RightLandingLine::create(Game& game) {
    set_sprite("spr_landing_line");
    depth = 0;
    visible = false;
    image_angle = 15;
    // The length stops 30 pixels short of the edge: with a view 1000 wide and x at 600 it is 370.
    image_xscale = collision_line_scale(*sprite, game.state.VIEW_WIDTH - 30 - x);
}

void RightLandingLine::fields(FieldVisitor& v) { v.field("shelf", shelf); }

EGGFALL_REGISTER_KIND(RightLandingLine);

}  // namespace eggfall
