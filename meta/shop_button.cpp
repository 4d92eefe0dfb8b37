#include "meta/shop_button.hpp"

#include "core/game.hpp"
#include "meta/lives.hpp"
#include "meta/lives_shop.hpp"
#include "meta/save_file.hpp"

namespace eggfall {

void ShopButton::create(Game&) {
    set_look("spr_shop_button", 0, -10);
    // The two buttons stand 100 pixels apart: drawn at 80% they sit side by side, not overlapping.
    image_xscale = image_yscale = 0.8;
}

void ShopButton::tap_released(Game& game) {
    GameState& gs = game.state;
    const int f = frame();
    if (f == 0 && gs.coins >= kLivesPrice) {
        gs.lives = kFullLives;
        gs.coins -= kLivesPrice;
        close_lives_shop(game);
        save_game(game);
    } else if (f == 1) {
        // The lives come when the video reports its reward.
        gs.reward = reward_lives;
        if (game.ads.rewarded_loaded()) game.ads.show_rewarded();
    }
}

EGGFALL_REGISTER_KIND(ShopButton);

}  // namespace eggfall
