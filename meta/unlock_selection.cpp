#include "meta/unlock_selection.hpp"

#include <algorithm>
#include <iterator>

#include "core/game.hpp"
#include "meta/unlock_tables.hpp"

namespace eggfall {

void note_unlock(Game& game) {
    if (std::find(std::begin(kUnlockLevels), std::end(kUnlockLevels), game.state.level) !=
        std::end(kUnlockLevels))
        game.state.unlock_due = true;
}

}  // namespace eggfall
