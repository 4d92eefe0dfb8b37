#include "meta/map_chicken.hpp"

#include "core/game.hpp"

namespace eggfall {

void MapChicken::create(Game&) { set_look("spr_chicken_map", 0, 7); }

EGGFALL_REGISTER_KIND(MapChicken);

}  // namespace eggfall
