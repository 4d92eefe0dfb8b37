#include "play/targetdone.hpp"

#include <string>

#include "core/game.hpp"
#include "meta/savescr.hpp"
#include "meta/unblock_selection.hpp"
#include "play/brokeneggs_gui.hpp"
#include "play/button_level_obj.hpp"
#include "play/celebration1_obj.hpp"
#include "play/fail1_obj.hpp"
#include "play/level_continue.hpp"
#include "play/target_GUI_check.hpp"
#include "ui/bg_level.hpp"

namespace eggfall {

namespace {

void add_button(Game& game, int frame, double x) {
    button_level_obj* b = game.world.create<button_level_obj>(x, 0);
    b->image_index = frame;
}

// One line per finished play, for the player's log and for checks of long runs.
void log_outcome(Game& game, const char* how) {
    const GameState& gs = game.state;
    game.log("level " + std::to_string(gs.levelpro) + " " + how + ": " + std::to_string(gs.eggs) +
             " caught, " + std::to_string(gs.brokeneggs) + " broken");
}

void win(Game& game) {
    GameState& gs = game.state;
    log_outcome(game, "won");
    gs.stop = true;
    if (gs.levelpro == gs.endlevel) {
        // The group's last level opens the next group.
        gs.startlevel = gs.levelpro + 1;
        gs.endlevel = gs.levelpro + 6;
    } else if (gs.levelpro > gs.endlevel) {
        // Only a damaged state puts the level beyond its group; the win then takes the group
        // of six that holds the next level, as a repaired save file would.
        gs.startlevel = gs.levelpro / 6 * 6 + 1;
        gs.endlevel = gs.startlevel + 5;
    }
    // The unlock test looks at the level just won, so it runs before the level moves on.
    unblock_selection(game);
    gs.levelpro += 1;
    savescr(game);
    finish_win(game);
}

}  // namespace

void targetdone(Game& game) {
    GameState& gs = game.state;
    // While this play's win or fail screen is up the outcome is decided. Should the check run
    // again before the room is left (a room change that did not happen), a won level must
    // not advance a second time, nor a second fail screen come up.
    if (game.world.exists<celebration1_obj>() || game.world.exists<fail1_obj>()) return;
    // The win test comes first: a target reached in the frame the level stopped is a win.
    if (gs.eggs >= target_eggs(gs)) gs.finish = true;
    if (gs.finish) {
        win(game);
    } else if (gs.stop && gs.life >= 1) {
        log_outcome(game, "lost");
        finish_fail(game);
    }
}

void finish_win(Game& game) {
    const GameState& gs = game.state;
    World& w = game.world;
    w.freeze_all();
    game.audio.stop("levelsong");
    w.unfreeze_kind<bg_level>();
    w.create<celebration1_obj>(gs.VIEW_WIDTH / 2, gs.VIEW_HEIGHT + 50);
    add_button(game, button_level_obj::next, gs.VIEW_WIDTH / 2);
}

void finish_fail(Game& game) {
    const GameState& gs = game.state;
    World& w = game.world;
    // The ads controller stays awake so that a rewarded video can be shown and pay out.
    w.freeze_all();
    w.unfreeze(game.ads_controller);
    game.audio.stop("levelsong");
    w.unfreeze_kind<bg_level>();
    game.audio.pause_all();
    w.create<fail1_obj>(gs.VIEW_WIDTH / 2, gs.VIEW_HEIGHT + 50);

    const double mid = gs.VIEW_WIDTH / 2;
    // Breaks left over means the clock ran out: only then is a continue offered.
    const bool timed_out = remaining_breaks(gs) > 0;
    if (timed_out && game.ads.rewarded_loaded()) {
        add_button(game, button_level_obj::map, mid - 250);
        add_button(game, button_level_obj::retry, mid);
        add_button(game, button_level_obj::video_continue, mid + 250);
    } else if (timed_out && gs.coins > kContinueCoins) {
        add_button(game, button_level_obj::map, mid - 250);
        add_button(game, button_level_obj::retry, mid);
        add_button(game, button_level_obj::coin_continue, mid + 250);
    } else {
        add_button(game, button_level_obj::map, mid - 150);
        add_button(game, button_level_obj::retry, mid + 150);
    }
}

}  // namespace eggfall
