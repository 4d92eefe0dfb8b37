#include "meta/map_deco_obj.hpp"

#include "core/game.hpp"

namespace eggfall {

void map_deco_obj::create(Game&) {
    set_sprite("spr_map_deco");
    image_speed = 0;
    depth = 8;
}

EGGFALL_REGISTER_KIND(map_deco_obj);

}  // namespace eggfall
