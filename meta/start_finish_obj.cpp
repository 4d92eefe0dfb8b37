/*
 * Sets the flag's picture once, on creation; no later step changes it.
 */
#include "meta/start_finish_obj.hpp"

#include "core/game.hpp"

namespace eggfall {

void start_finish_obj::create(Game&) { set_look("spr_start_finish", 0, -8); }

EGGFALL_REGISTER_KIND(start_finish_obj);

}  // namespace eggfall
