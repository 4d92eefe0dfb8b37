/*
 * Shows the exit question and hides the banner ad; the answers are two separate button instances
 * created below the board.
 */
#include "meta/menu_board.hpp"

#include "core/game.hpp"
#include "meta/menu_items_obj.hpp"
#include "ui/text_settings.hpp"

namespace eggfall {

void menu_board::create(Game& game) {
    set_look("spr_menu_board", 0, 0);
    game.ads.hide_banner();
    // The frame decides what a button does: 0 resumes the level, 1 leaves it.
    game.world.create<menu_items_obj>(x, y + 100)->image_index = 0;
    game.world.create<menu_items_obj>(x, y + 160)->image_index = 1;
}

void menu_board::draw(Game& game, Renderer& r) {
    draw_self(r);
    draw_set_colour(game, c_black);
    draw_set_halign(game, HAlign::center);
    draw_set_valign(game, VAlign::middle);
    draw_text(game, r, x, y, "Do You want to Exit");
}

EGGFALL_REGISTER_KIND(menu_board);

}  // namespace eggfall
