#include "play/left_shelf.hpp"

#include <algorithm>

#include "core/game.hpp"
#include "play/egg_generator.hpp"
#include "play/left_landing_line.hpp"

namespace eggfall {

namespace {
// The outer end lies this far beyond the screen edge, so the eggs laid at the edge land on it.
constexpr double kPastEdge = 16;
// The ice fades over the freeze's last frames, as the eggs begin to flicker.
constexpr double kFrostFadeFrames = 50;
}  // namespace

double shelf_scale(const Sprite& s, double reach) {
    return std::max(1.0, (reach + kPastEdge) / s.width);
}

void draw_shelf(Game& game, Renderer& r, const Instance& shelf, int id) {
    shelf.draw_self(r);
    int frozen_left = 0;
    game.world.each<EggGenerator>([&](EggGenerator& g) {
        if (g.shelf == id && g.frozen) frozen_left = g.frozen_left;
    });
    if (frozen_left <= 0) return;
    static const Sprite* const frost = sprite_named("spr_shelf_frost");
    if (!frost->drawable()) return;
    const double alpha = std::min(1.0, frozen_left / kFrostFadeFrames);
    r.draw_sprite(*frost, 0, shelf.x, shelf.y, shelf.image_xscale, shelf.image_yscale,
                  shelf.image_angle, alpha);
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

void LeftShelf::draw(Game& game, Renderer& r) { draw_shelf(game, r, *this, shelf); }

void LeftShelf::fields(FieldVisitor& v) { v.field("shelf", shelf); }

EGGFALL_REGISTER_KIND(LeftShelf);

}  // namespace eggfall
