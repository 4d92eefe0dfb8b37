/*
 * Runs a chick sideways at 3 pixels a frame until it destroys itself near an edge.
 */
#include "play/chick.hpp"

#include "core/game.hpp"

namespace eggfall {

void Chick::create(Game& game) {
    set_look("spr_chick", 0.3, 0);
    // The picture runs to the right.
    image_xscale = direction_;
    game.play_sound("chick_cheep", 10);
}

void Chick::step(Game& game) {
    x += direction_ * 3;
    // Only the edge ahead is tested.
    const bool gone = direction_ > 0 ? x >= game.state.VIEW_WIDTH - 10 : x <= 5;
    if (gone) game.world.destroy(this);
}

}  // namespace eggfall
