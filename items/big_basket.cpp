#include "items/big_basket.hpp"

#include "core/game.hpp"
#include "play/basket.hpp"

namespace eggfall {

namespace {
constexpr int kSteadyFrames = 250;
constexpr int kFrames = 300;
constexpr int kBlinkFrames = 3;
// Alarm slots: the end, and the blink.
constexpr int kEnd = 0;
constexpr int kBlink = 1;
}  // namespace

void BigBasket::create(Game& game) {
    GameState& gs = game.state;
    set_look("spr_big_basket", 0, 6);
    x = gs.VIEW_WIDTH / 2;
    // The row of the basket's position: upper shelves 0 and 2, lower 1 and 3.
    y = gs.VIEW_HEIGHT / 2 + (gs.basket_at == 1 || gs.basket_at == 3 ? 140 : 20);
    game.world.destroy_all<Basket>();
    steady_left = kSteadyFrames;
    frames_left = kFrames;
}

void BigBasket::step(Game&) {
    --steady_left;
    --frames_left;
    if (steady_left <= 0 && !alarm_running(kBlink)) alarms[kBlink] = kBlinkFrames;
    if (frames_left <= 0 && !alarm_running(kEnd)) alarms[kEnd] = 1;
}

void BigBasket::alarm(Game& game, int slot) {
    if (slot == kBlink) {
        visible = !visible;
        return;
    }
    if (slot != kEnd) return;
    // The basket comes back at the view centre; a held side zone brings it to its place.
    game.world.create<Basket>(0, 0);
    game.world.destroy(this);
    game.state.big_basket_out = false;
}

void BigBasket::restart() {
    steady_left = kSteadyFrames;
    frames_left = kFrames;
    visible = true;
    alarms[kBlink] = -1;
    alarms[kEnd] = -1;
}

void BigBasket::fields(FieldVisitor& v) {
    v.field("steady_left", steady_left);
    v.field("frames_left", frames_left);
}

EGGFALL_REGISTER_KIND(BigBasket);

}  // namespace eggfall
