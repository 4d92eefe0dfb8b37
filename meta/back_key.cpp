#include "meta/back_key.hpp"

#include "core/game.hpp"
#include "meta/exit_dialog.hpp"
#include "meta/switch_button.hpp"

namespace eggfall {

void BackKey::step(Game& game) {
    const bool in_play = game.world.room() == "play";
    // Coming back from the background, a level that is being played waits in its dialog.
    if (game.pause_requested() && in_play && !game.world.exists<ExitDialog>()) {
        open_exit_dialog(game, this);
        game.audio.pause_all();
        return;
    }
    bool cancel = false, pause = false;
    for (GameKey key : game.input().keys) {
        cancel = cancel || key == GameKey::cancel;
        pause = pause || key == GameKey::pause;
    }
    // A pad's B button picks a shelf in the play room (its side zones take it); it is the back
    // key over the exit dialog and in every other room.
    if (cancel && in_play && !game.world.exists<ExitDialog>()) cancel = false;
    if (pause && in_play && !game.world.exists<ExitDialog>()) {
        open_exit_dialog(game, this);
        game.audio.pause_all();
        return;
    }
    if (!game.input().back && !cancel) return;
    if (in_play) {
        open_exit_dialog(game, this);
        game.audio.pause_all();
    } else {
        game.device.end_game();
    }
}

EGGFALL_REGISTER_KIND(BackKey);

}  // namespace eggfall
