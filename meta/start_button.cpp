/*
 * Tap and confirm key share one path: click sound, then alarm 0, whose firing unfreezes the world
 * and enters the map room.
 */
#include "meta/start_button.hpp"

#include "core/game.hpp"

namespace eggfall {

void StartButton::create(Game&) { set_look("spr_start_button", 0, -10); }

void StartButton::tap_released(Game& game) {
    game.play_sound("click", 10);
    // Another tap within the 10 frames starts the wait again.
    alarms[0] = 10;
}

void StartButton::key_pressed(Game& game, GameKey key) {
    if (key == GameKey::confirm) tap_released(game);
}

void StartButton::alarm(Game& game, int slot) {
    if (slot != 0) return;
    game.world.unfreeze_all();
    game.world.goto_room("map");
}

EGGFALL_REGISTER_KIND(StartButton);

}  // namespace eggfall
