#include "meta/lives_shop.hpp"

#include <string>

#include "core/game.hpp"
#include "meta/lives.hpp"
#include "meta/shop_button.hpp"
#include "meta/shop_close_button.hpp"
#include "ui/text_settings.hpp"

namespace eggfall {

void LivesShop::create(Game& game) {
    set_look("spr_lives_shop", 0, 0);
    game.ads.hide_banner();
    // The buttons' looks are decided now and do not follow later changes.
    // The two offers side by side inside the board, the close button at its top right corner.
    game.world.create<ShopButton>(x - 68, y + 60)->image_index =
        game.state.coins >= kLivesPrice ? 0 : 3;
    game.world.create<ShopButton>(x + 68, y + 60)->image_index = game.ads.rewarded_loaded() ? 1 : 2;
    game.world.create<ShopCloseButton>(x + 172, y - 112);
}

void LivesShop::draw(Game& game, Renderer& r) {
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
    w.destroy_all<LivesShop>();
    w.destroy_all<ShopButton>();
    w.destroy_all<ShopCloseButton>();
    w.unfreeze_all();
}

EGGFALL_REGISTER_KIND(LivesShop);

}  // namespace eggfall
