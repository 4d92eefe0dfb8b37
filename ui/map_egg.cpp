#include "ui/map_egg.hpp"

#include "core/game.hpp"

namespace eggfall {

void map_egg::create(Game& game) {
    set_sprite("spr_map_egg");
    image_speed = 0;
    depth = -5;
    x = game.state.VIEW_WIDTH / 4;
    y = 30;
}

EGGFALL_REGISTER_KIND(map_egg);

}  // namespace eggfall
