/*
 * A tap closes the lives shop through close_lives_shop and plays the click; no game state is
 * written here.
 */
#include "meta/shop_close_button.hpp"

#include "core/game.hpp"
#include "meta/lives_shop.hpp"

namespace eggfall {

void ShopCloseButton::create(Game&) { set_look("spr_shop_close_button", 0, -5); }

void ShopCloseButton::tap_released(Game& game) {
    close_lives_shop(game);
    game.play_sound("click", 0);
}

EGGFALL_REGISTER_KIND(ShopCloseButton);

}  // namespace eggfall
