#include "play/celebration1_obj.hpp"

#include "core/game.hpp"

namespace eggfall {

void celebration1_obj::create(Game& game) {
    set_sprite("spr_celebration");
    image_speed = 0;
    game.play_sound("success", 10);
}

void celebration1_obj::step(Game& game) {
    // Comes to rest at view height - 370, 14 frames after it appears.
    if (y > game.state.VIEW_HEIGHT - 350) y -= 30;
}

EGGFALL_REGISTER_KIND(celebration1_obj);

}  // namespace eggfall
