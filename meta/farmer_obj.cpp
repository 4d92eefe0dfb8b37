#include "meta/farmer_obj.hpp"

#include "core/game.hpp"

namespace eggfall {

void farmer_obj::create(Game&) {
    set_sprite("spr_farmer");
    image_speed = 0;
    depth = 9;
}

EGGFALL_REGISTER_KIND(farmer_obj);

}  // namespace eggfall
