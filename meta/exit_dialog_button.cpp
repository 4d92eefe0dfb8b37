#include "meta/exit_dialog_button.hpp"

#include <algorithm>

#include "core/game.hpp"
#include "meta/exit_dialog.hpp"
#include "meta/level_page.hpp"
#include "meta/save_file.hpp"

namespace eggfall {

void ExitDialogButton::create(Game&) { set_look("spr_exit_dialog_button", 0, -10); }

void ExitDialogButton::tap_released(Game& game) {
    game.play_sound("click", 0);
    alarms[0] = 5;
}

void ExitDialogButton::key_pressed(Game& game, GameKey key) {
    // The dialog's main button is the one that goes back to the level.
    if (key == GameKey::confirm && frame() == 0) tap_released(game);
}

void ExitDialogButton::alarm(Game& game, int slot) {
    if (slot != 0) return;
    GameState& gs = game.state;
    if (frame() == 1) {
        // Leaving costs a life; the last one sends the player back to the group's first level.
        gs.lives = std::max(0, gs.lives - 1);
        if (gs.lives == 0) gs.level = gs.group_first;
        save_game(game);
        game.world.unfreeze_all();
        goto_level_page(game);
    } else {
        game.world.destroy_all<ExitDialogButton>();
        game.world.destroy_all<ExitDialog>();
        game.world.unfreeze_all();
        game.audio.resume_all();
    }
}

EGGFALL_REGISTER_KIND(ExitDialogButton);

}  // namespace eggfall
