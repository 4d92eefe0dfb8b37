#include "meta/progress.hpp"

#include "core/game.hpp"
#include "meta/lives.hpp"
#include "meta/map_pages.hpp"
#include "meta/save_file.hpp"
#include "meta/unlock_board.hpp"
#include "meta/unlock_tables.hpp"

namespace eggfall {

void Progress::create(Game& game) {
    persistent = true;
    GameState& gs = game.state;
    static_cast<SavedState&>(gs) = SavedState{};
    gs.unlock_due = false;
    game.provide<SaveFileStatus>(&save_status_);
    load_game(game);
    // A player without lives who cannot afford the shop starts the run with a full set.
    if (gs.lives == 0 && gs.coins < kLivesPrice) gs.lives = kFullLives;
}

void Progress::step(Game& game) {
    // Saves are written off the game's thread; a failure is told in the frame after it.
    report_save_failures(game);
    if (game.state.unlock_due && page_announces(map_page_index(game.world.room())))
        game.world.create<UnlockBoard>(game.state.VIEW_WIDTH / 2, game.state.VIEW_HEIGHT / 2);
}

EGGFALL_REGISTER_KIND(Progress);

}  // namespace eggfall
