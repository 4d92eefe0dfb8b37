/*
 * Turns a tap into a call of close_lives_shop, which does all the closing, followed by the click
 * sound.
 */
#include "meta/close_bt.hpp"

#include "core/game.hpp"
#include "meta/purchase_life.hpp"

namespace eggfall {

void close_bt::create(Game&) { set_look("spr_close_bt", 0, -5); }

void close_bt::tap_released(Game& game) {
    close_lives_shop(game);
    game.play_sound("click", 0);
}

EGGFALL_REGISTER_KIND(close_bt);

}  // namespace eggfall
