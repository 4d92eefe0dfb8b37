/*
 * Runs a wall's life on two clocks set in create: alarm 0 removes it, while steady_left falls in
 * step and then lets alarm 1 toggle its visibility.
 */
#include "items/wall.hpp"

#include "core/game.hpp"
#include "items/effect_times.hpp"

namespace eggfall {

void Wall::create(Game&) {
    set_look("spr_wall", 0, -10);
    steady_left = kWallSteadyFrames;
    alarms[0] = kWallFrames;
}

void Wall::step(Game&) {
    --steady_left;
    // The count keeps falling below zero, so the running check stops each step from restarting the
    // alarm before it fires.
    if (steady_left <= 0 && !alarm_running(1)) alarms[1] = kGoingBlinkFrames;
}

void Wall::alarm(Game& game, int slot) {
    if (slot == 0) game.world.destroy(this);
    else if (slot == 1) visible = !visible;
}

void Wall::fields(FieldVisitor& v) {
    v.field("shelf", shelf);
    v.field("steady_left", steady_left);
}

EGGFALL_REGISTER_KIND(Wall);

}  // namespace eggfall
