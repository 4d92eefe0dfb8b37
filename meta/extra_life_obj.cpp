#include "meta/extra_life_obj.hpp"

#include "core/game.hpp"
#include "meta/progress.hpp"
#include "meta/purchase_life.hpp"
#include "meta/savescr.hpp"

namespace eggfall {

void extra_life_obj::create(Game&) {
    set_look("spr_extra_life", 0, -10);
    // The two buttons stand 100 pixels apart: drawn at 80% they sit side by side, not overlapping.
    image_xscale = image_yscale = 0.8;
}

void extra_life_obj::tap_released(Game& game) {
    GameState& gs = game.state;
    const int f = frame();
    if (f == 0 && gs.coins >= kLivesPrice) {
        gs.life = 5;
        gs.coins -= kLivesPrice;
        close_lives_shop(game);
        savescr(game);
    } else if (f == 1) {
        // The lives come when the video reports its reward.
        gs.reward = 2;
        if (game.ads.rewarded_loaded()) game.ads.show_rewarded();
    }
}

EGGFALL_REGISTER_KIND(extra_life_obj);

}  // namespace eggfall
