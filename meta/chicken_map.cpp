#include "meta/chicken_map.hpp"

#include "core/game.hpp"

namespace eggfall {

void chicken_map::create(Game&) {
    set_sprite("spr_chicken_map");
    image_speed = 0;
    depth = 7;
}

EGGFALL_REGISTER_KIND(chicken_map);

}  // namespace eggfall
