#include "specials/broken_left_line.hpp"

#include "core/game.hpp"
#include "play/line_obj_left.hpp"
#include "specials/effect_times.hpp"

namespace eggfall {

void broken_left_line::create(Game&) {
    set_look("spr_broken_shelf", 0, 6);
    // Sized and mirrored as the left shelf it stands in for: it runs outward to the left, as
    // far as the shelf does in a wide view.
    const double scale = shelf_scale(*sprite, x);
    image_xscale = -scale;
    image_yscale = scale;
    alarms[0] = kBrokenShelfFrames;
}

void broken_left_line::alarm(Game& game, int slot) {
    if (slot != 0) return;
    // The shelf comes back exactly as the room puts its shelves down.
    game.world.create<line_obj_left>(x, y)->shelf_id = shelf_id;
    game.world.destroy(this);
}

void broken_left_line::fields(FieldVisitor& v) { v.field("shelf_id", shelf_id); }

EGGFALL_REGISTER_KIND(broken_left_line);

}  // namespace eggfall
