#include "meta/map_fence_obj.hpp"

#include "core/game.hpp"

namespace eggfall {

void map_fence_obj::create(Game&) {
    set_sprite("spr_map_fence");
    image_speed = 0;
    depth = 6;
}

EGGFALL_REGISTER_KIND(map_fence_obj);

}  // namespace eggfall
