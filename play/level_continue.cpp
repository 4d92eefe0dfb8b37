/*
 * Puts a stopped level back into play, undoing the stop and clearing the fail screen with its
 * buttons.
 */
#include "play/level_continue.hpp"

#include "core/game.hpp"
#include "play/fail_screen.hpp"
#include "play/outcome_button.hpp"

namespace eggfall {

void level_continue(Game& game) {
    GameState& gs = game.state;
    World& w = game.world;
    gs.stopped = false;
    // The clock counts frames, F to the second, hence the multiplication.
    gs.time_left = kContinueSeconds * F;
    w.destroy_all<FailScreen>();
    // When a coin button's alarm made this call, that button is among those destroyed.
    w.destroy_all<OutcomeButton>();
    w.unfreeze_all();
    game.play_music("play_song", 10);
}

}  // namespace eggfall
