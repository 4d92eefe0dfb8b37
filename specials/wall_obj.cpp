/*
 * Alarm 0 ends the wall; once the steady count runs out, step and alarm 1 make it blink.
 */
#include "specials/wall_obj.hpp"

#include "core/game.hpp"
#include "specials/effect_times.hpp"

namespace eggfall {

void wall_obj::create(Game&) {
    set_look("spr_wall", 0, -10);
    counter = kWallSteadyFrames;
    alarms[0] = kWallFrames;
}

void wall_obj::step(Game&) {
    --counter;
    // Set again only when idle: restarting it every step would keep putting the toggle off.
    if (counter <= 0 && !alarm_running(1)) alarms[1] = kGoingBlinkFrames;
}

void wall_obj::alarm(Game& game, int slot) {
    if (slot == 0) game.world.destroy(this);
    else if (slot == 1) visible = !visible;
}

void wall_obj::fields(FieldVisitor& v) {
    v.field("wall_id", wall_id);
    v.field("counter", counter);
}

EGGFALL_REGISTER_KIND(wall_obj);

}  // namespace eggfall
