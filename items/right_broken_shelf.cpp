#include "items/right_broken_shelf.hpp"

#include "core/game.hpp"
#include "items/effect_times.hpp"
#include "play/left_shelf.hpp"
#include "play/right_shelf.hpp"

namespace eggfall {

void RightBrokenShelf::create(Game& game) {
    set_look("spr_broken_shelf", 0, 6);
    // As long as the right shelf it stands in for, in a wide view too.
    image_xscale = image_yscale = shelf_scale(*sprite, game.state.VIEW_WIDTH - x);
    alarms[0] = kBrokenShelfFrames;
}

void RightBrokenShelf::alarm(Game& game, int slot) {
    if (slot != 0) return;
    // The shelf comes back exactly as the room puts its shelves down.
    game.world.create<RightShelf>(x, y)->shelf = shelf;
    game.world.destroy(this);
}

void RightBrokenShelf::fields(FieldVisitor& v) { v.field("shelf", shelf); }

EGGFALL_REGISTER_KIND(RightBrokenShelf);

}  // namespace eggfall
