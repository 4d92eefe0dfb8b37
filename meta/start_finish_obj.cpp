#include "meta/start_finish_obj.hpp"

#include "core/game.hpp"

namespace eggfall {

void start_finish_obj::create(Game&) {
    set_sprite("spr_start_finish");
    image_speed = 0;
    depth = -8;
}

EGGFALL_REGISTER_KIND(start_finish_obj);

}  // namespace eggfall
