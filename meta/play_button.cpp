#include "meta/play_button.hpp"

#include "core/game.hpp"
#include "data/level_numbers.hpp"
#include "meta/lives_shop.hpp"
#include "meta/map_backdrop.hpp"
#include "ui/play_backdrop.hpp"

namespace eggfall {

void PlayButton::create(Game&) { set_look("spr_play_button", 0, -10); }

void PlayButton::tap_released(Game& game) {
    game.play_sound("click", 0);
    alarms[0] = 5;
}

void PlayButton::draw(Game& game, Renderer& r) {
    image_alpha = game.state.level > kLastPlayableLevel ? 0.45 : 1.0;
    draw_self(r);
}

void PlayButton::key_pressed(Game& game, GameKey key) {
    if (key == GameKey::confirm) tap_released(game);
}

void open_lives_shop(Game& game) {
    World& w = game.world;
    // The ads controller keeps running so that a rewarded video can pay out.
    w.freeze_all();
    w.unfreeze(game.ads_controller);
    w.unfreeze_kind<MapBackdrop>();
    w.unfreeze_kind<PlayBackdrop>();
    w.create<LivesShop>(game.state.VIEW_WIDTH / 2, game.state.VIEW_HEIGHT / 2);
}

void PlayButton::alarm(Game& game, int slot) {
    if (slot != 0) return;
    const GameState& gs = game.state;
    if (gs.lives <= 0) {
        open_lives_shop(game);
    } else if (gs.level <= kLastPlayableLevel) {
        game.world.unfreeze_all();
        game.world.goto_room("play");
    }
    // The last level lies past the last block: there is nothing left to play.
}

EGGFALL_REGISTER_KIND(PlayButton);

}  // namespace eggfall
