#include "items/left_broken_shelf.hpp"

#include "core/game.hpp"
#include "items/effect_times.hpp"
#include "play/left_shelf.hpp"

namespace eggfall {

void LeftBrokenShelf::create(Game&) {
    set_look("spr_broken_shelf", 0, 6);
    // Sized and mirrored as the left shelf it stands in for: it runs outward to the left, as
    // far as the shelf does in a wide view.
    const double scale = shelf_scale(*sprite, x);
    image_xscale = -scale;
    image_yscale = scale;
    alarms[0] = kBrokenShelfFrames;
}

void LeftBrokenShelf::alarm(Game& game, int slot) {
    if (slot != 0) return;
    // The shelf comes back exactly as the room puts its shelves down.
    game.world.create<LeftShelf>(x, y)->shelf = shelf;
    game.world.destroy(this);
}

void LeftBrokenShelf::fields(FieldVisitor& v) { v.field("shelf", shelf); }

EGGFALL_REGISTER_KIND(LeftBrokenShelf);

}  // namespace eggfall
