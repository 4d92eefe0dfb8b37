/*
 * Paints the map background by handing its sprite to draw_cover; a missing or undrawable sprite
 * leaves nothing drawn.
 */
#include "meta/map_backdrop.hpp"

#include "core/game.hpp"
#include "ui/play_backdrop.hpp"

namespace eggfall {

void MapBackdrop::create(Game&) { set_look("spr_map_backdrop", 0, 10); }

void MapBackdrop::draw(Game& game, Renderer& r) {
    if (sprite && sprite->drawable()) draw_cover(game, r, *sprite, false);
}

EGGFALL_REGISTER_KIND(MapBackdrop);

}  // namespace eggfall
