#include "meta/unlock_selection.hpp"

#include <algorithm>
#include <iterator>

#include "core/game.hpp"
#include "meta/unlock_tables.hpp"

namespace eggfall {

void unblock_selection(Game& game) {
    if (std::find(std::begin(kUnblockMilestones), std::end(kUnblockMilestones), game.state.level) !=
        std::end(kUnblockMilestones))
        game.state.unlock_due = true;
}

}  // namespace eggfall
