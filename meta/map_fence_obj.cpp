/*
 * Registers a fence kind whose creation does nothing but set its look.
 */
#include "meta/map_fence_obj.hpp"

#include "core/game.hpp"

namespace eggfall {

void map_fence_obj::create(Game&) { set_look("spr_map_fence", 0, 6); }

EGGFALL_REGISTER_KIND(map_fence_obj);

}  // namespace eggfall
