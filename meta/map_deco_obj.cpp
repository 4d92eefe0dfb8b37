/*
 * Sets a starting look that the page's own frame then replaces.
 */
#include "meta/map_deco_obj.hpp"

#include "core/game.hpp"

namespace eggfall {

void map_deco_obj::create(Game&) { set_look("spr_map_deco", 0, 8); }

EGGFALL_REGISTER_KIND(map_deco_obj);

}  // namespace eggfall
