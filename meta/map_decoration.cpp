/*
 * Sets the decoration's look; its creator picks the frame afterwards.
 */
#include "meta/map_decoration.hpp"

#include "core/game.hpp"

namespace eggfall {

void MapDecoration::create(Game&) { set_look("spr_map_decoration", 0, 8); }

EGGFALL_REGISTER_KIND(MapDecoration);

}  // namespace eggfall
