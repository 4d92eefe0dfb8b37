#include "play/win_screen.hpp"

#include "core/game.hpp"
#include "ui/text_settings.hpp"

namespace eggfall {

void WinScreen::create(Game& game) {
    set_sprite("spr_win_picture");
    image_speed = 0;
    game.play_sound("win_jingle", 10);
}

void WinScreen::step(Game& game) {
    // Comes to rest at view height - 370, 14 frames after it appears.
    if (y > game.state.VIEW_HEIGHT - 350) y -= 30;
}

void WinScreen::draw(Game& game, Renderer& r) {
    draw_self(r);
    draw_caption(game, r, x, y - (sprite ? sprite->yorigin : 0) - 16, "Well done!");
}

EGGFALL_REGISTER_KIND(WinScreen);

}  // namespace eggfall
