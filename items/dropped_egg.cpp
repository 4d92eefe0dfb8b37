#include "items/dropped_egg.hpp"

#include "core/game.hpp"
#include "play/leftward_chick.hpp"
#include "play/rightward_chick.hpp"

namespace eggfall {

namespace {
constexpr double kFallSpeed = 5;
constexpr double kGroundAbove = 60;
}  // namespace

void DroppedEgg::create(Game& game) {
    // Behind the basket, so the eggs seem to tumble out of it.
    set_look("spr_dropped_egg", 0, 11);
    // Only which way the chick runs: a look, drawn from the cosmetic source.
    shelf = game.cosmetic_rng.below(4);
}

void DroppedEgg::step(Game& game) {
    y += kFallSpeed;
    if (y > game.state.VIEW_HEIGHT - kGroundAbove) {
        game.world.destroy(this);
        if (shelf <= 1) game.world.create<LeftwardChick>(x, y);
        else game.world.create<RightwardChick>(x, y);
    }
}

void DroppedEgg::fields(FieldVisitor& v) { v.field("shelf", shelf); }

EGGFALL_REGISTER_KIND(DroppedEgg);

}  // namespace eggfall
