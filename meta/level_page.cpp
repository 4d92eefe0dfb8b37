#include "meta/level_page.hpp"

#include <algorithm>

#include "core/game.hpp"
#include "data/level_numbers.hpp"
#include "meta/map_pages.hpp"

namespace eggfall {

std::string map_page_of_level(int level) {
    if (level < 1 || level > kLastLevel) return "";
    // The last level has no block, but its page is the last one.
    const int page = std::min((level - 1) / kPageLevels, kMapPages - 1);
    return map_page_name(page);
}

void goto_level_page(Game& game) {
    const std::string page = map_page_of_level(game.state.level);
    if (page.empty()) {
        game.log("goto_level_page: level " + std::to_string(game.state.level) +
                 " lies on no map page; staying in " + game.world.room());
        return;
    }
    // Whatever a board froze must run again on the page.
    game.world.unfreeze_all();
    game.world.goto_room(page);
}

}  // namespace eggfall
