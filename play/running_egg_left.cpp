#include "play/running_egg_left.hpp"

#include "core/game.hpp"

namespace eggfall {

void running_egg_left::create(Game& game) {
    set_sprite("spr_running_egg");
    image_speed = 0.3;
    // The picture runs to the right; this chick runs to the left.
    image_xscale = -1;
    depth = 0;
    game.play_sound("cheeks", 10);
}

void running_egg_left::step(Game& game) {
    x -= 3;
    if (x <= 5) game.world.destroy(this);
}

EGGFALL_REGISTER_KIND(running_egg_left);

}  // namespace eggfall
