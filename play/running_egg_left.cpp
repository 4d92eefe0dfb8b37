/*
 * Moves a chick 3 pixels a step in its direction and removes it near that edge; one body serves
 * both directions through the sign.
 */
#include "play/running_egg_left.hpp"

#include "core/game.hpp"

namespace eggfall {

void running_egg::create(Game& game) {
    set_look("spr_running_egg", 0.3, 0);
    // The picture runs to the right.
    image_xscale = direction_;
    game.play_sound("cheeks", 10);
}

void running_egg::step(Game& game) {
    x += direction_ * 3;
    // In a view 800 wide the run ends at 790 going right, or at 5 going left.
    const bool gone = direction_ > 0 ? x >= game.state.VIEW_WIDTH - 10 : x <= 5;
    if (gone) game.world.destroy(this);
}

EGGFALL_REGISTER_KIND(running_egg_left);

}  // namespace eggfall
