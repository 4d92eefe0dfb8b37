/*
 * Draws the page background through draw_cover instead of at its own position, and draws nothing
 * without a drawable sprite.
 */
#include "meta/bg_map.hpp"

#include "core/game.hpp"
#include "ui/bg_level.hpp"

namespace eggfall {

void bg_map::create(Game&) { set_look("spr_bg_map", 0, 10); }

void bg_map::draw(Game& game, Renderer& r) {
    if (sprite && sprite->drawable()) draw_cover(game, r, *sprite, false);
}

EGGFALL_REGISTER_KIND(bg_map);

}  // namespace eggfall
