#include "meta/progress.hpp"

#include "core/game.hpp"
#include "meta/map_pages.hpp"
#include "meta/savescr.hpp"
#include "meta/unblock_menu.hpp"
#include "meta/unblock_tables.hpp"

namespace eggfall {

void progress::create(Game& game) {
    persistent = true;
    GameState& gs = game.state;
    static_cast<SavedState&>(gs) = SavedState{};
    gs.unblock = false;
    game.provide<SaveFileStatus>(&save_status_);
    loadscr(game);
    // A player without lives who cannot afford the shop starts the run with five.
    if (gs.life == 0 && gs.coins < kLivesPrice) gs.life = 5;
}

void progress::step(Game& game) {
    // Saves are written off the game's thread; a failure is told in the frame after it.
    report_save_failures(game);
    if (game.state.unblock && page_announces(map_page_index(game.world.room())))
        game.world.create<unblock_menu>(game.state.VIEW_WIDTH / 2, game.state.VIEW_HEIGHT / 2);
}

EGGFALL_REGISTER_KIND(progress);

}  // namespace eggfall
