#include "play/running_chicken_obj_right.hpp"

#include "core/game.hpp"
#include "play/running_chicken_obj.hpp"

namespace eggfall {

namespace {
constexpr double kRunSpeed = 10;
constexpr double kRunAnimation = 0.3;
}  // namespace

void running_chicken_obj_right::create(Game&) {
    set_sprite("spr_running_chicken");
    image_speed = kRunAnimation;
    // The picture runs to the right; this one runs to the left, in front of the play.
    image_xscale = -1;
    depth = -11;
    startchicken = false;
    alarms[0] = 1;
}

void running_chicken_obj_right::alarm(Game& game, int slot) {
    if (slot == 0) running_chicken_shout(game, startchicken);
}

void running_chicken_obj_right::step(Game& game) {
    x -= kRunSpeed;
    if (x <= 10) {
        game.world.destroy(this);
        game.audio.stop("running_chicken");
    }
}

void running_chicken_obj_right::fields(FieldVisitor& v) { v.field("startchicken", startchicken); }

EGGFALL_REGISTER_KIND(running_chicken_obj_right);

}  // namespace eggfall
