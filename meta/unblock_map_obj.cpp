/*
 * Picks the item's picture from levelpro once, on creation, then removes itself by alarm.
 */
#include "meta/unblock_map_obj.hpp"

#include "core/game.hpp"
#include "meta/unblock_menu.hpp"
#include "meta/unblock_tables.hpp"

namespace eggfall {

void unblock_map_obj::create(Game& game) {
    set_look("spr_unblock_items", 0, -10);
    image_index = unblock_picture_of_level(game.state.levelpro);
    // unblock_menu creates this and sets its own alarm to the same count, so both leave together.
    alarms[1] = kUnblockFrames;
}

void unblock_map_obj::alarm(Game& game, int slot) {
    if (slot == 1) game.world.destroy(this);
}

EGGFALL_REGISTER_KIND(unblock_map_obj);

}  // namespace eggfall
