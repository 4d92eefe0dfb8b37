/*
 * Sets up an invisible tilted line where a falling collision_obj lands if their ids match.
 */
#include "play/collision_line_obj.hpp"

#include "core/game.hpp"
#include "play/collision_line_left_obj.hpp"

namespace eggfall {

void collision_line_obj::create(Game& game) {
    set_sprite("spr_collision_line");
    depth = 0;
    visible = false;
    image_angle = 15;
    // Measured from x, so x must be set before create runs.
    image_xscale = collision_line_scale(*sprite, game.state.VIEW_WIDTH - 30 - x);
}

void collision_line_obj::fields(FieldVisitor& v) { v.field("collision_id", collision_id); }

EGGFALL_REGISTER_KIND(collision_line_obj);

}  // namespace eggfall
