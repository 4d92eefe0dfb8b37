#include "specials/broken_line_right.hpp"

#include "core/game.hpp"
#include "play/line_obj_left.hpp"
#include "play/line_obj_right.hpp"
#include "specials/effect_times.hpp"

namespace eggfall {

void broken_line_right::create(Game& game) {
    set_look("spr_broken_shelf", 0, 6);
    // As long as the right shelf it stands in for, in a wide view too.
    image_xscale = image_yscale = shelf_scale(*sprite, game.state.VIEW_WIDTH - x);
    alarms[0] = kBrokenShelfFrames;
}

void broken_line_right::alarm(Game& game, int slot) {
    if (slot != 0) return;
    // The shelf comes back exactly as the room puts its shelves down.
    game.world.create<line_obj_right>(x, y)->shelf_id = shelf_id;
    game.world.destroy(this);
}

void broken_line_right::fields(FieldVisitor& v) { v.field("shelf_id", shelf_id); }

EGGFALL_REGISTER_KIND(broken_line_right);

}  // namespace eggfall
