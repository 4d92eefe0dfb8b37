/*
 * Sets the farmer's look at creation and adds no other behaviour.
 */
#include "meta/farmer.hpp"

#include "core/game.hpp"

namespace eggfall {

void Farmer::create(Game&) { set_look("spr_farmer", 0, 9); }

EGGFALL_REGISTER_KIND(Farmer);

}  // namespace eggfall
