#include "play/outcome_check.hpp"

#include <string>

#include "core/game.hpp"
#include "data/level_numbers.hpp"
#include "meta/save_file.hpp"
#include "meta/unlock_selection.hpp"
#include "play/break_counter.hpp"
#include "play/fail_screen.hpp"
#include "play/level_continue.hpp"
#include "play/outcome_button.hpp"
#include "play/target_tracker.hpp"
#include "play/win_screen.hpp"
#include "ui/play_backdrop.hpp"

namespace eggfall {

namespace {

void add_button(Game& game, int frame, double x) {
    OutcomeButton* b = game.world.create<OutcomeButton>(x, 0);
    b->image_index = frame;
}

// One line per finished play, for the player's log and for checks of long runs.
void log_outcome(Game& game, const char* how) {
    const GameState& gs = game.state;
    game.log("level " + std::to_string(gs.level) + " " + how + ": " + std::to_string(gs.caught) +
             " caught, " + std::to_string(gs.broken) + " broken");
}

void win(Game& game) {
    GameState& gs = game.state;
    log_outcome(game, "won");
    gs.stopped = true;
    if (gs.level == gs.group_last) {
        // The group's last level opens the next group.
        gs.group_first = gs.level + 1;
        gs.group_last = gs.level + kGroupLevels;
    } else if (gs.level > gs.group_last) {
        // Only a damaged state puts the level beyond its group; the win then takes the group
        // that holds the next level, as a repaired save file would.
        const LevelGroup next = group_of(gs.level + 1);
        gs.group_first = next.first;
        gs.group_last = next.last;
    }
    // The unlock test looks at the level just won, so it runs before the level moves on.
    note_unlock(game);
    gs.level += 1;
    save_game(game);
    finish_win(game);
}

}  // namespace

void check_outcome(Game& game) {
    GameState& gs = game.state;
    // While this play's win or fail screen is up the outcome is decided. Should the check run
    // again before the room is left (a room change that did not happen), a won level must
    // not advance a second time, nor a second fail screen come up.
    if (game.world.exists<WinScreen>() || game.world.exists<FailScreen>()) return;
    // The win test comes first: a target reached in the frame the level stopped is a win.
    if (gs.caught >= target_eggs(gs)) gs.target_reached = true;
    if (gs.target_reached) {
        win(game);
    } else if (gs.stopped && gs.lives >= 1) {
        log_outcome(game, "lost");
        finish_fail(game);
    }
}

void finish_win(Game& game) {
    const GameState& gs = game.state;
    World& w = game.world;
    w.freeze_all();
    game.audio.stop("play_song");
    w.unfreeze_kind<PlayBackdrop>();
    w.create<WinScreen>(gs.VIEW_WIDTH / 2, gs.VIEW_HEIGHT + 50);
    add_button(game, OutcomeButton::next, gs.VIEW_WIDTH / 2);
}

void finish_fail(Game& game) {
    const GameState& gs = game.state;
    World& w = game.world;
    // The ads controller stays awake so that a rewarded video can be shown and pay out.
    w.freeze_all();
    w.unfreeze(game.ads_controller);
    game.audio.stop("play_song");
    w.unfreeze_kind<PlayBackdrop>();
    game.audio.pause_all();
    w.create<FailScreen>(gs.VIEW_WIDTH / 2, gs.VIEW_HEIGHT + 50);

    const double mid = gs.VIEW_WIDTH / 2;
    // Breaks left over means the clock ran out: only then is a continue offered.
    const bool timed_out = remaining_breaks(gs) > 0;
    if (timed_out && game.ads.rewarded_loaded()) {
        add_button(game, OutcomeButton::map, mid - 250);
        add_button(game, OutcomeButton::retry, mid);
        add_button(game, OutcomeButton::video_continue, mid + 250);
    } else if (timed_out && coin_continue_offered(gs.coins)) {
        add_button(game, OutcomeButton::map, mid - 250);
        add_button(game, OutcomeButton::retry, mid);
        add_button(game, OutcomeButton::coin_continue, mid + 250);
    } else {
        add_button(game, OutcomeButton::map, mid - 150);
        add_button(game, OutcomeButton::retry, mid + 150);
    }
}

}  // namespace eggfall
