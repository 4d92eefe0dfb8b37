/*
 * Takes its look once, at creation, and overrides nothing else.
 */
#include "meta/map_chicken.hpp"

#include "core/game.hpp"

namespace eggfall {

void MapChicken::create(Game&) { set_look("spr_map_chicken", 0, 7); }

EGGFALL_REGISTER_KIND(MapChicken);

}  // namespace eggfall
