#include "play/running_egg_right.hpp"

#include "core/game.hpp"

namespace eggfall {

void running_egg_right::create(Game& game) {
    set_sprite("spr_running_egg");
    image_speed = 0.3;
    depth = 0;
    game.play_sound("cheeks", 10);
}

void running_egg_right::step(Game& game) {
    x += 3;
    if (x >= game.state.VIEW_WIDTH - 10) game.world.destroy(this);
}

EGGFALL_REGISTER_KIND(running_egg_right);

}  // namespace eggfall
