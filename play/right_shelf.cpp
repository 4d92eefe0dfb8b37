/*
 * Scales a right shelf to the distance between its x and the right screen edge, then lays a
 * landing line at the same point one frame later.
 */
#include "play/right_shelf.hpp"

#include "core/game.hpp"
#include "play/left_shelf.hpp"
#include "play/right_landing_line.hpp"

namespace eggfall {

void RightShelf::create(Game& game) {
    set_look("spr_shelf", 0, 8);
    image_xscale = image_yscale = shelf_scale(*sprite, game.state.VIEW_WIDTH - x);
    // The room sets the shelf number only after creation, so a line made here would get the
    // default 2.
    alarms[0] = 1;
}

void RightShelf::alarm(Game& game, int slot) {
    if (slot != 0) return;
    auto* line = game.world.create<RightLandingLine>(x, y);
    line->shelf = shelf;
}

void RightShelf::draw(Game& game, Renderer& r) { draw_shelf(game, r, *this, shelf); }

void RightShelf::fields(FieldVisitor& v) { v.field("shelf", shelf); }

EGGFALL_REGISTER_KIND(RightShelf);

}  // namespace eggfall
