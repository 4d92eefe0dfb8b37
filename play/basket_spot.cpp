#include "play/basket_spot.hpp"

#include "core/game.hpp"
#include "play/basket.hpp"
#include "play/item_hooks.hpp"

namespace eggfall {

void BasketSpot::create(Game& game) {
    set_sprite("spr_basket_spot");
    visible = false;
    game.state.moveto = false;
    game.state.movetoid = 0;
}

void BasketSpot::step(Game& game) {
    special_hooks(game).basket_location_step(game, *this);
    GameState& gs = game.state;
    if (gs.move_by_tap) return;
    // Side-zone mode holds the basket here every frame, so a basket made anew comes back at once.
    if (gs.moveto && location_id == gs.movetoid) {
        gs.target_x = x;
        gs.target_y = y;
        move_baskets(game, gs.target_x, gs.target_y, 5);
        gs.basketid = location_id;
    }
}

void BasketSpot::fields(FieldVisitor& v) {
    v.field("location_id", location_id);
    v.field("extra_timer", extra_timer);
    v.field("extra_done", extra_done);
}

EGGFALL_REGISTER_KIND(BasketSpot);

}  // namespace eggfall
