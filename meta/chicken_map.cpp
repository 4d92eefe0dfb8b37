/*
 * Sets a look at creation; everything else is left to Instance.
 */
#include "meta/chicken_map.hpp"

#include "core/game.hpp"

namespace eggfall {

void chicken_map::create(Game&) { set_look("spr_chicken_map", 0, 7); }

EGGFALL_REGISTER_KIND(chicken_map);

}  // namespace eggfall
