#include "play/running_chicken.hpp"

#include "core/game.hpp"

namespace eggfall {

namespace {
constexpr double kRunSpeed = 10;
constexpr double kRunAnimation = 0.3;
}  // namespace

void RunningChicken::create(Game&) {
    set_look("spr_running_chicken", kRunAnimation, depth_);
    // The picture runs to the right.
    image_xscale = direction_;
    at_level_start = false;
    // The shout waits a frame so that the room's placement can make this the start chicken.
    alarms[0] = 1;
}

void RunningChicken::alarm(Game& game, int slot) {
    if (slot != 0) return;
    game.loop_sound("chicken_run", 10);
    game.play_sound(at_level_start ? "lets_go" : "look_out", 10);
}

void RunningChicken::step(Game& game) {
    x += direction_ * kRunSpeed;
    const bool gone = direction_ > 0 ? x >= game.state.VIEW_WIDTH - 10 : x <= 10;
    if (gone) {
        game.world.destroy(this);
        game.audio.stop("chicken_run");
    }
}

void RunningChicken::fields(FieldVisitor& v) { v.field("at_level_start", at_level_start); }

}  // namespace eggfall
