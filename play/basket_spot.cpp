#include "play/basket_spot.hpp"

#include "core/game.hpp"
#include "play/basket.hpp"
#include "play/item_hooks.hpp"

namespace eggfall {

void BasketSpot::create(Game& game) {
    set_sprite("spr_basket_spot");
    visible = false;
    game.state.pad_held = false;
    game.state.held_spot = 0;
}

void BasketSpot::step(Game& game) {
    item_hooks(game).basket_location_step(game, *this);
    GameState& gs = game.state;
    if (gs.tap_mode) return;
    // Side-zone mode holds the basket here every frame, so a basket made anew comes back at once.
    if (gs.pad_held && spot == gs.held_spot) {
        gs.basket_to_x = x;
        gs.basket_to_y = y;
        move_baskets(game, gs.basket_to_x, gs.basket_to_y, 5);
        gs.basket_at = spot;
    }
}

void BasketSpot::fields(FieldVisitor& v) {
    v.field("spot", spot);
    v.field("extra_basket_left", extra_basket_left);
    v.field("extra_basket_made", extra_basket_made);
}

EGGFALL_REGISTER_KIND(BasketSpot);

}  // namespace eggfall
