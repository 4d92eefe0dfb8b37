#include "specials/drop_eggs_obj.hpp"

#include "core/game.hpp"
#include "play/running_egg_left.hpp"
#include "play/running_egg_right.hpp"

namespace eggfall {

namespace {
constexpr double kFallSpeed = 5;
constexpr double kGroundAbove = 60;
}  // namespace

void drop_eggs_obj::create(Game& game) {
    // Behind the basket, so the eggs seem to tumble out of it.
    set_look("spr_drop_egg", 0, 11);
    // Only which way the chick runs: a look, drawn from the cosmetic source.
    egg_id = game.cosmetic_rng.below(4);
}

void drop_eggs_obj::step(Game& game) {
    y += kFallSpeed;
    if (y > game.state.VIEW_HEIGHT - kGroundAbove) {
        game.world.destroy(this);
        if (egg_id <= 1) game.world.create<running_egg_left>(x, y);
        else game.world.create<running_egg_right>(x, y);
    }
}

void drop_eggs_obj::fields(FieldVisitor& v) { v.field("egg_id", egg_id); }

EGGFALL_REGISTER_KIND(drop_eggs_obj);

}  // namespace eggfall
