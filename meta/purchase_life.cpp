#include "meta/purchase_life.hpp"

#include <string>

#include "core/game.hpp"
#include "meta/close_bt.hpp"
#include "meta/extra_life_obj.hpp"
#include "meta/progress.hpp"
#include "ui/text_settings.hpp"

namespace eggfall {

void purchase_life::create(Game& game) {
    set_look("spr_purchase_life", 0, 0);
    game.ads.hide_banner();
    // The buttons' looks are decided now and do not follow later changes.
    // The two offers side by side inside the board, the close button at its top right corner.
    game.world.create<extra_life_obj>(x - 68, y + 60)->image_index =
        game.state.coins >= kLivesPrice ? 0 : 3;
    game.world.create<extra_life_obj>(x + 68, y + 60)->image_index =
        game.ads.rewarded_loaded() ? 1 : 2;
    game.world.create<close_bt>(x + 172, y - 112);
}

void purchase_life::draw(Game& game, Renderer& r) {
    draw_self(r);
    draw_set_colour(game, c_black);
    draw_set_halign(game, HAlign::center);
    draw_set_valign(game, VAlign::middle);
    draw_text(game, r, x, y - 50, "Get More Lives?");
    // The balance that decides whether the coin offer works, since the HUD is hidden here.
    draw_set_font(game, FontId::gui_small);
    draw_text(game, r, x, y - 18, "You have " + std::to_string(game.state.coins) + " coins");
    draw_set_font(game, FontId::gui);
}

void close_lives_shop(Game& game) {
    World& w = game.world;
    w.destroy_all<purchase_life>();
    w.destroy_all<extra_life_obj>();
    w.destroy_all<close_bt>();
    w.unfreeze_all();
}

EGGFALL_REGISTER_KIND(purchase_life);

}  // namespace eggfall
