/*
 * Sets a sprite and stands it a quarter across the view.
 */
#include "ui/map_egg.hpp"

#include "core/game.hpp"

namespace eggfall {

void map_egg::create(Game& game) {
    set_look("spr_map_egg", 0, -5);
    x = game.state.VIEW_WIDTH / 4;
    y = 30;
}

EGGFALL_REGISTER_KIND(map_egg);

}  // namespace eggfall
