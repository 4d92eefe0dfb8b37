#include "meta/menu_items_obj.hpp"

#include <algorithm>

#include "core/game.hpp"
#include "meta/menu_board.hpp"
#include "meta/room_goto_scr.hpp"
#include "meta/savescr.hpp"

namespace eggfall {

void menu_items_obj::create(Game&) { set_look("spr_menu_items", 0, -10); }

void menu_items_obj::tap_released(Game& game) {
    game.play_sound("click", 0);
    alarms[0] = 5;
}

void menu_items_obj::key_pressed(Game& game, GameKey key) {
    // The dialog's main button is the one that goes back to the level.
    if (key == GameKey::confirm && frame() == 0) tap_released(game);
}

void menu_items_obj::alarm(Game& game, int slot) {
    if (slot != 0) return;
    GameState& gs = game.state;
    if (frame() == 1) {
        // Leaving costs a life; the last one sends the player back to the group's first level.
        gs.life = std::max(0, gs.life - 1);
        if (gs.life == 0) gs.levelpro = gs.startlevel;
        savescr(game);
        game.world.unfreeze_all();
        room_goto_scr(game);
    } else {
        game.world.destroy_all<menu_items_obj>();
        game.world.destroy_all<menu_board>();
        game.world.unfreeze_all();
        game.audio.resume_all();
    }
}

EGGFALL_REGISTER_KIND(menu_items_obj);

}  // namespace eggfall
