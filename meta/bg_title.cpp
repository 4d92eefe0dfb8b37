/*
 * Gives the title background its sprite at creation and has draw_cover paint it, once that sprite
 * is drawable.
 */
#include "meta/bg_title.hpp"

#include "core/game.hpp"
#include "ui/bg_level.hpp"

namespace eggfall {

void bg_title::create(Game&) { set_look("spr_bg_title", 0, 20); }

void bg_title::draw(Game& game, Renderer& r) {
    if (sprite && sprite->drawable()) draw_cover(game, r, *sprite, false);
}

EGGFALL_REGISTER_KIND(bg_title);

}  // namespace eggfall
