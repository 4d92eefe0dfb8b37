/*
 * Places a sprite 120 in from the view's right edge and writes state.coins centred 50 to the right
 * of it, leaving the shared text settings changed for later texts.
 */
#include "ui/coin_counter.hpp"

#include <string>

#include "core/game.hpp"
#include "ui/text_settings.hpp"

namespace eggfall {

void CoinCounter::create(Game& game) {
    set_sprite("spr_coin_counter");
    image_speed = 0;
    image_index = 0;
    depth = -5;
    x = game.state.VIEW_WIDTH - 120;
    y = 30;
}

void CoinCounter::draw(Game& game, Renderer& r) {
    draw_self(r);
    draw_set_colour(game, c_black);
    draw_set_font(game, FontId::gui);
    draw_set_halign(game, HAlign::center);
    draw_set_valign(game, VAlign::middle);
    draw_text(game, r, x + 50, y, std::to_string(game.state.coins));
}

EGGFALL_REGISTER_KIND(CoinCounter);

}  // namespace eggfall
