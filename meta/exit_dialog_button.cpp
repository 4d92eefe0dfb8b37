/*
 * A tap or a confirm key plays the click and starts a five-frame alarm; when it fires, the
 * button's frame decides between spending a life and resuming play.
 */
#include "meta/exit_dialog_button.hpp"

#include "core/game.hpp"
#include "meta/exit_dialog.hpp"
#include "meta/lives.hpp"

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
    if (frame() == 1) {
        // spend_life unfreezes the world and changes room itself, so this branch closes nothing.
        spend_life(game, LifeSpent::leave_level);
    } else {
        // This button is among those destroyed, so the remaining calls go through game alone.
        game.world.destroy_all<ExitDialogButton>();
        game.world.destroy_all<ExitDialog>();
        game.world.unfreeze_all();
        game.audio.resume_all();
    }
}

EGGFALL_REGISTER_KIND(ExitDialogButton);

}  // namespace eggfall
