/*
 * Draws a picture scaled to fill the whole view, keeping its proportions and letting the surplus
 * overhang.
 */
#include "ui/play_backdrop.hpp"

#include <algorithm>

#include "core/game.hpp"

namespace eggfall {

void PlayBackdrop::create(Game&) { set_look("spr_play_backdrop", 0, 20); }

void draw_cover(Game& game, Renderer& r, const Sprite& s, bool anchor_bottom) {
    const double w = game.state.VIEW_WIDTH;
    const double h = game.state.VIEW_HEIGHT;
    // The larger ratio wins, so neither side falls short: a 100x50 picture in a 200x200 view
    // scales by 4 to 400x200 and overhangs 100 left and right.
    const double scale = std::max(w / s.width, h / s.height);
    const double left = w / 2 - s.width * scale / 2;
    const double top = anchor_bottom ? h - s.height * scale : h / 2 - s.height * scale / 2;
    r.draw_sprite(s, 0, left + s.xorigin * scale, top + s.yorigin * scale, scale, scale, 0, 1);
}

void PlayBackdrop::draw(Game& game, Renderer& r) {
    if (sprite && sprite->drawable()) draw_cover(game, r, *sprite, true);
}

EGGFALL_REGISTER_KIND(PlayBackdrop);

}  // namespace eggfall
