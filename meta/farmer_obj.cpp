/*
 * Only chooses a look, the same one Farmer takes.
 */
#include "meta/farmer_obj.hpp"

#include "core/game.hpp"

namespace eggfall {

void farmer_obj::create(Game&) { set_look("spr_farmer", 0, 9); }

EGGFALL_REGISTER_KIND(farmer_obj);

}  // namespace eggfall
