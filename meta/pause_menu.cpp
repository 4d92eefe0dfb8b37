/*
 * Answers the back input: in the "levels" room it opens the exit dialog and pauses audio,
 * elsewhere it ends the game.
 */
#include "meta/pause_menu.hpp"

#include "core/game.hpp"
#include "meta/sound_obj.hpp"

namespace eggfall {

void pause_menu::step(Game& game) {
    if (!game.input().back) return;
    if (game.world.room() == "levels") {
        open_exit_dialog(game, this);
        game.audio.pause_all();
    } else {
        game.device.end_game();
    }
}

EGGFALL_REGISTER_KIND(pause_menu);

}  // namespace eggfall
