#include "play/fail_screen.hpp"

#include "core/game.hpp"
#include "play/break_counter.hpp"
#include "ui/text_settings.hpp"

namespace eggfall {

void FailScreen::create(Game& game) {
    set_sprite("spr_fail_picture");
    image_speed = 0;
    game.play_sound("fail_jingle", 10);
    // A first level lost without a single catch: its hint comes back for the next try.
    if (game.state.level == 1 && game.state.caught == 0) game.state.catch_hint_done = false;
}

void FailScreen::step(Game& game) {
    // Comes to rest at view height - 340, 13 frames after it appears.
    if (y > game.state.VIEW_HEIGHT - 320) y -= 30;
}

void FailScreen::draw(Game& game, Renderer& r) {
    draw_self(r);
    // Breaks left over mean the clock ran out; none left, the broken eggs ended the level.
    const char* caption = remaining_breaks(game.state) > 0 ? "Time's up!" : "Too many broken eggs!";
    draw_caption(game, r, x, y - (sprite ? sprite->yorigin : 0) - 16, caption);
}

EGGFALL_REGISTER_KIND(FailScreen);

}  // namespace eggfall
