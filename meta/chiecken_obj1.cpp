/*
 * Shows one still frame and overwrites the position it was created with, so the title room can
 * pass 0, 0.
 */
#include "meta/chiecken_obj1.hpp"

#include "core/game.hpp"

namespace eggfall {

void chiecken_obj1::create(Game& game) {
    set_sprite("spr_title_chicken");
    image_speed = 0;
    image_index = 0;
    // Mirrors the start button, which the title room puts 200 left of the middle.
    x = game.state.VIEW_WIDTH / 2 + 200;
    y = game.state.VIEW_HEIGHT / 2;
}

EGGFALL_REGISTER_KIND(chiecken_obj1);

}  // namespace eggfall
