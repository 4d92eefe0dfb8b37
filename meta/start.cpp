/*
 * A tap or the confirm key plays the click and sets alarm 0; when it fires 10 frames later,
 * everything is unfrozen and the map room opens.
 */
#include "meta/start.hpp"

#include "core/game.hpp"

namespace eggfall {

void start::create(Game&) { set_look("spr_start_button", 0, -10); }

void start::tap_released(Game& game) {
    game.play_sound("click", 10);
    alarms[0] = 10;
}

void start::key_pressed(Game& game, GameKey key) {
    if (key == GameKey::confirm) tap_released(game);
}

void start::alarm(Game& game, int slot) {
    if (slot != 0) return;
    game.world.unfreeze_all();
    game.world.goto_room("map");
}

EGGFALL_REGISTER_KIND(start);

}  // namespace eggfall
