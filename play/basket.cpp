/*
 * Centres a new basket in the view and later moves whichever baskets are out on request.
 */
#include "play/basket.hpp"

#include "core/game.hpp"
#include "play/item_hooks.hpp"

namespace eggfall {

void Basket::create(Game& game) {
    set_look("spr_basket", 0, 10);
    x = game.state.VIEW_WIDTH / 2;
    y = game.state.VIEW_HEIGHT / 2;
    // A held BasketSpot overwrites this with its own number in its step, outside tap mode.
    game.state.basket_at = 0;
}

void move_baskets(Game& game, double tx, double ty, double dy) {
    if (Basket* b = game.world.first<Basket>()) {
        b->x = tx;
        b->y = ty + dy;
    }
    if (game.state.big_basket_out) {
        if (Instance* big = item_hooks(game).big_basket(game)) {
            big->x = game.state.VIEW_WIDTH / 2;
            big->y = ty + dy;
        }
    }
}

EGGFALL_REGISTER_KIND(Basket);

}  // namespace eggfall
