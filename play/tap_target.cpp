/*
 * Turns a tap released on a hidden target into a basket move to that target's own position.
 */
#include "play/tap_target.hpp"

#include "core/game.hpp"
#include "play/basket.hpp"

namespace eggfall {

void TapTarget::create(Game& game) {
    set_sprite("spr_tap_target");
    visible = false;
    game.state.tap_mode = false;
}

void TapTarget::tap_released(Game& game) {
    GameState& gs = game.state;
    // A locked basket drops the tap whole: mode, destination and spot stay as they were.
    if (gs.basket_locked) return;
    gs.tap_mode = true;
    gs.basket_to_x = x;
    gs.basket_to_y = y;
    move_baskets(game, gs.basket_to_x, gs.basket_to_y, 30);
    // Set as soon as the move is ordered; in tap mode SidePad takes its next key step from this
    // spot.
    gs.basket_at = spot;
}

void TapTarget::fields(FieldVisitor& v) { v.field("spot", spot); }

EGGFALL_REGISTER_KIND(TapTarget);

}  // namespace eggfall
