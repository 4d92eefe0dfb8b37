#include "play/left_shelf.hpp"

#include <algorithm>

#include "core/game.hpp"
#include "play/left_landing_line.hpp"

namespace eggfall {

namespace {
// The outer end lies this far beyond the screen edge, so the eggs laid at the edge land on it.
constexpr double kPastEdge = 16;
}  // namespace

double shelf_scale(const Sprite& s, double reach) {
    return std::max(1.0, (reach + kPastEdge) / s.width);
}

void LeftShelf::create(Game&) {
    set_sprite("spr_shelf");
    image_speed = 0;
    // The shelf picture extends to the right; a left shelf runs leftward to the screen edge.
    const double scale = shelf_scale(*sprite, x);
    image_xscale = -scale;
    image_yscale = scale;
    depth = 8;
    // The landing line goes down one frame after creation, with the id given by then.
    alarms[0] = 1;
}

void LeftShelf::alarm(Game& game, int slot) {
    if (slot != 0) return;
    auto* line = game.world.create<LeftLandingLine>(x, y);
    line->shelf = shelf;
}

void LeftShelf::fields(FieldVisitor& v) { v.field("shelf", shelf); }

EGGFALL_REGISTER_KIND(LeftShelf);

}  // namespace eggfall
