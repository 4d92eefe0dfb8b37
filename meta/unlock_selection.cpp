/*
 * Raises the flag and never lowers it; UnlockBoard::create clears it when the announcement
 * appears.
 */
#include "meta/unlock_selection.hpp"

#include "core/game.hpp"
#include "meta/unlock_tables.hpp"

namespace eggfall {

void note_unlock(Game& game) {
    if (level_unlocks_item(game.state.level)) game.state.unlock_due = true;
}

}  // namespace eggfall
