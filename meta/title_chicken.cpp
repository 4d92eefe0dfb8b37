/*
 * Replaces the position given at creation: in a view 960 wide it stands at x 680, held on frame 0.
 */
#include "meta/title_chicken.hpp"

#include "core/game.hpp"

namespace eggfall {

void TitleChicken::create(Game& game) {
    set_sprite("spr_title_chicken");
    image_speed = 0;
    image_index = 0;
    x = game.state.VIEW_WIDTH / 2 + 200;
    y = game.state.VIEW_HEIGHT / 2;
}

EGGFALL_REGISTER_KIND(TitleChicken);

}  // namespace eggfall
