/*
 * Gives the flag its picture on creation and has no further behaviour.
 */
#include "meta/start_flag.hpp"

#include "core/game.hpp"

namespace eggfall {

void StartFlag::create(Game&) { set_look("spr_start_flag", 0, -8); }

EGGFALL_REGISTER_KIND(StartFlag);

}  // namespace eggfall
