/*
 * Draws the background through draw_cover rather than at its own position, and draws nothing while
 * the picture is missing or not drawable.
 */
#include "meta/title_backdrop.hpp"

#include "core/game.hpp"
#include "ui/play_backdrop.hpp"

namespace eggfall {

void TitleBackdrop::create(Game&) { set_look("spr_title_backdrop", 0, 20); }

void TitleBackdrop::draw(Game& game, Renderer& r) {
    if (sprite && sprite->drawable()) draw_cover(game, r, *sprite, false);
}

EGGFALL_REGISTER_KIND(TitleBackdrop);

}  // namespace eggfall
