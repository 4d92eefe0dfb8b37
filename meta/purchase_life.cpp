/*
 * Offers more lives on a board with two offer buttons and a close button, all separate instances.
 * Coins and video availability pick the offers' frames once, at creation.
 */
#include "meta/purchase_life.hpp"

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
    game.world.create<extra_life_obj>(x - 50, y + 100)->image_index =
        game.state.coins >= kLivesPrice ? 0 : 3;
    game.world.create<extra_life_obj>(x + 50, y + 100)->image_index =
        game.ads.rewarded_loaded() ? 1 : 2;
    game.world.create<close_bt>(x + 140, y - 40);
}

void purchase_life::draw(Game& game, Renderer& r) {
    draw_self(r);
    draw_set_colour(game, c_black);
    draw_text(game, r, x, y, "Get More Lifes?");
}

// Destroying the board alone would leave its buttons behind, so each kind is removed before the
// world is unfrozen.
void close_lives_shop(Game& game) {
    World& w = game.world;
    w.destroy_all<purchase_life>();
    w.destroy_all<extra_life_obj>();
    w.destroy_all<close_bt>();
    w.unfreeze_all();
}

EGGFALL_REGISTER_KIND(purchase_life);

}  // namespace eggfall
