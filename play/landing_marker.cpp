#include "play/landing_marker.hpp"

#include "core/game.hpp"
#include "play/egg_generator.hpp"
#include "play/hen.hpp"
#include "play/left_landing_line.hpp"
#include "play/right_landing_line.hpp"

namespace eggfall {

namespace {
constexpr double kFallSpeed = 5;
constexpr double kProbeRadius = 3;
}  // namespace

void LandingMarker::create(Game&) {
    set_sprite("spr_landing_marker");
    image_speed = 0;
    visible = false;
    shelf = 0;
}

void LandingMarker::step(Game& game) {
    World& w = game.world;
    y += kFallSpeed;
    if (y >= game.state.VIEW_HEIGHT) {
        w.destroy(this);
        return;
    }
    // Both markers of a side start at the same point: the one of the lower shelf passes
    // through the upper line because that line is not its own. Only its own line counts, also
    // where the two lines' boxes overlap (wide views), so it lands where its own line begins.
    if (meets_own_line<RightLandingLine>(w)) {
        land(game, true);
        return;
    }
    if (meets_own_line<LeftLandingLine>(w)) land(game, false);
}

template <class Line>
bool LandingMarker::meets_own_line(World& w) const {
    bool met = false;
    w.each<Line>([&](Line& line) {
        met = met ||
              (line.shelf == shelf && circle_meets_box(x, y, kProbeRadius, World::box_of(line)));
    });
    return met;
}

void LandingMarker::land(Game& game, bool right_side) {
    World& w = game.world;
    w.destroy(this);
    auto* hen = w.create<Hen>(x, y);
    hen->shelf = shelf;
    // The lower hens draw in front of the upper ones.
    hen->depth = (shelf == 0 || shelf == 2) ? -8 : -9;
    auto* gen = w.create<EggGenerator>(right_side ? x + 15 : x - 15, y - 40);
    gen->shelf = shelf;
}

void LandingMarker::fields(FieldVisitor& v) { v.field("shelf", shelf); }

EGGFALL_REGISTER_KIND(LandingMarker);

}  // namespace eggfall
