#include "play/fail1_obj.hpp"

#include "core/game.hpp"

namespace eggfall {

void fail1_obj::create(Game& game) {
    set_sprite("spr_fail");
    image_speed = 0;
    game.play_sound("Fail", 10);
}

void fail1_obj::step(Game& game) {
    // Comes to rest at view height - 340, 13 frames after it appears.
    if (y > game.state.VIEW_HEIGHT - 320) y -= 30;
}

EGGFALL_REGISTER_KIND(fail1_obj);

}  // namespace eggfall
