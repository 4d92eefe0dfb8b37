#include "items/extra_basket.hpp"

#include "core/game.hpp"

namespace eggfall {

namespace {
constexpr int kSteadyFrames = 140;
constexpr int kBlinkFrames = 3;
}  // namespace

void ExtraBasket::create(Game&) {
    set_look("spr_extra_basket", 0, 10);
    counter = kSteadyFrames;
}

void ExtraBasket::step(Game&) {
    --counter;
    if (counter > 0) {
        visible = true;
    } else if (!alarm_running(0)) {
        alarms[0] = kBlinkFrames;
    }
}

void ExtraBasket::alarm(Game&, int slot) {
    if (slot == 0) visible = !visible;
}

void ExtraBasket::restart() {
    counter = kSteadyFrames;
    visible = true;
    alarms[0] = -1;
}

void ExtraBasket::fields(FieldVisitor& v) { v.field("counter", counter); }

EGGFALL_REGISTER_KIND(ExtraBasket);

}  // namespace eggfall
