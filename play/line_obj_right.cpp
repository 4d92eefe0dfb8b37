/*
 * Sets up a shelf and, from alarm 0, lays a collision line at the same position carrying the
 * shelf's id.
 */
#include "play/line_obj_right.hpp"

#include "core/game.hpp"
#include "play/collision_line_obj.hpp"

namespace eggfall {

void line_obj_right::create(Game&) {
    set_look("spr_shelf", 0, 8);
    // The one-frame wait lets the creator set shelf_id before the line copies it.
    alarms[0] = 1;
}

void line_obj_right::alarm(Game& game, int slot) {
    if (slot != 0) return;
    auto* line = game.world.create<collision_line_obj>(x, y);
    line->collision_id = shelf_id;
}

void line_obj_right::fields(FieldVisitor& v) { v.field("shelf_id", shelf_id); }

EGGFALL_REGISTER_KIND(line_obj_right);

}  // namespace eggfall
