#include "play/win_screen.hpp"

#include "core/game.hpp"
#include "ui/game_texts.hpp"
#include "ui/text_settings.hpp"

namespace eggfall {

namespace {
// The plates stand either side of the next button (120 wide, at rest 270 under the picture's
// position), rising with the picture; the number is written right of the plate's picture.
constexpr double kPlatesBelow = 270;
constexpr double kPlateApart = 150;
constexpr double kTextRight = 16;
}  // namespace

void WinScreen::create(Game& game) {
    set_sprite("spr_win_picture");
    image_speed = 0;
    game.play_sound("win_jingle", 10);
    // Play is over: the result stays as it is now.
    caught = caught_text(game.state.caught);
    coins = coins_earned_text(game.state.coins_earned);
}

void WinScreen::step(Game& game) {
    // Comes to rest at view height - 370, 14 frames after it appears.
    if (y > game.state.VIEW_HEIGHT - 350) y -= 30;
}

void WinScreen::draw(Game& game, Renderer& r) {
    draw_self(r);
    draw_caption(game, r, x, y - (sprite ? sprite->yorigin : 0) - 16, "Well done!");
    static const Sprite* const plate = sprite_named("spr_result_pill");
    const double py = y + kPlatesBelow;
    const double left = x - kPlateApart, right = x + kPlateApart;
    if (plate->drawable()) {
        r.draw_sprite(*plate, 0, left, py, 1, 1, 0, 1);
        r.draw_sprite(*plate, 1, right, py, 1, 1, 0, 1);
    }
    OwnTextStyle own(game);
    draw_set_font(game, FontId::gui_small);
    draw_set_colour(game, c_black);
    draw_set_halign(game, HAlign::center);
    draw_set_valign(game, VAlign::middle);
    draw_text(game, r, left + kTextRight, py, caught);
    draw_text(game, r, right + kTextRight, py, coins);
}

void WinScreen::fields(FieldVisitor& v) {
    v.field("caught", caught);
    v.field("coins", coins);
}

EGGFALL_REGISTER_KIND(WinScreen);

}  // namespace eggfall
