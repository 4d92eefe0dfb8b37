/*
 * Counts down a steady showing, then blinks: step arms alarm 0 whenever it is idle, and each alarm
 * flips the visibility until a restart.
 */
#include "items/extra_basket.hpp"

#include "core/game.hpp"

namespace eggfall {

namespace {
constexpr int kSteadyFrames = 140;
constexpr int kBlinkFrames = 3;
}  // namespace

void ExtraBasket::create(Game&) {
    set_look("spr_extra_basket", 0, 10);
    steady_left = kSteadyFrames;
}

void ExtraBasket::step(Game&) {
    --steady_left;
    // From 140, the first 139 steps show it; the 140th reaches 0 and arms the first flip.
    if (steady_left > 0) {
        visible = true;
    } else if (!alarm_running(0)) {
        alarms[0] = kBlinkFrames;
    }
}

void ExtraBasket::alarm(Game&, int slot) {
    if (slot == 0) visible = !visible;
}

void ExtraBasket::restart() {
    steady_left = kSteadyFrames;
    visible = true;
    // Drops a flip still pending from the blinking, which would hide the basket again.
    alarms[0] = -1;
}

void ExtraBasket::fields(FieldVisitor& v) { v.field("steady_left", steady_left); }

EGGFALL_REGISTER_KIND(ExtraBasket);

}  // namespace eggfall
