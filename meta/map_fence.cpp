/*
 * Gives the fence its look at creation and nothing more.
 */
#include "meta/map_fence.hpp"

#include "core/game.hpp"

namespace eggfall {

void MapFence::create(Game&) { set_look("spr_map_fence", 0, 6); }

EGGFALL_REGISTER_KIND(MapFence);

}  // namespace eggfall
