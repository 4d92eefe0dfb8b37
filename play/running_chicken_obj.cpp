/*
 * Runs a chicken to the right, 10 pixels a step, until it is 10 pixels short of the edge. Its
 * shout and looping run sound start from an alarm one frame after creation, and the loop is
 * stopped when the chicken is removed.
 */
#include "play/running_chicken_obj.hpp"

#include "core/game.hpp"

namespace eggfall {

namespace {
constexpr double kRunSpeed = 10;
constexpr double kRunAnimation = 0.3;
}  // namespace

void running_chicken_shout(Game& game, bool startchicken) {
    // This sound loops, so step has to stop it by the same name; change both together.
    game.loop_sound("running_chicken", 10);
    game.play_sound(startchicken ? "letsgo" : "lookout", 10);
}

void running_chicken_obj::create(Game&) {
    set_sprite("spr_running_chicken");
    image_speed = kRunAnimation;
    depth = 0;
    startchicken = false;
    // The shout waits a frame so that the room's placement can make this the start chicken.
    alarms[0] = 1;
}

void running_chicken_obj::alarm(Game& game, int slot) {
    if (slot == 0) running_chicken_shout(game, startchicken);
}

void running_chicken_obj::step(Game& game) {
    x += kRunSpeed;
    // In a view 800 wide the run ends once x reaches 790.
    if (x >= game.state.VIEW_WIDTH - 10) {
        game.world.destroy(this);
        game.audio.stop("running_chicken");
    }
}

void running_chicken_obj::fields(FieldVisitor& v) { v.field("startchicken", startchicken); }

EGGFALL_REGISTER_KIND(running_chicken_obj);

}  // namespace eggfall
