/*
 * Gives the marker its sprite and depth but keeps it undrawn.
 */
#include "play/invisible_egg_obj.hpp"

namespace eggfall {

void invisible_egg_obj::create(Game&) {
    set_sprite("spr_reveal_marker");
    depth = 5;
    visible = false;
}

EGGFALL_REGISTER_KIND(invisible_egg_obj);

}  // namespace eggfall
