#include "meta/gotolevel.hpp"

#include "core/game.hpp"
#include "meta/bg_map.hpp"
#include "meta/purchase_life.hpp"
#include "ui/bg_level.hpp"

namespace eggfall {

void gotolevel::create(Game&) { set_look("spr_gotolevel", 0, -10); }

void gotolevel::tap_released(Game& game) {
    game.play_sound("click", 0);
    alarms[0] = 5;
}

void gotolevel::draw(Game& game, Renderer& r) {
    image_alpha = game.state.levelpro > kLastPlayableLevel ? 0.45 : 1.0;
    draw_self(r);
}

void gotolevel::key_pressed(Game& game, GameKey key) {
    if (key == GameKey::confirm) tap_released(game);
}

void open_lives_shop(Game& game) {
    World& w = game.world;
    // The ads controller keeps running so that a rewarded video can pay out.
    w.freeze_all();
    w.unfreeze(game.ads_controller);
    w.unfreeze_kind<bg_map>();
    w.unfreeze_kind<bg_level>();
    w.create<purchase_life>(game.state.VIEW_WIDTH / 2, game.state.VIEW_HEIGHT / 2);
}

void gotolevel::alarm(Game& game, int slot) {
    if (slot != 0) return;
    const GameState& gs = game.state;
    if (gs.life <= 0) {
        open_lives_shop(game);
    } else if (gs.levelpro <= kLastPlayableLevel) {
        game.world.unfreeze_all();
        game.world.goto_room("levels");
    }
    // The last level lies past the last block: there is nothing left to play.
}

EGGFALL_REGISTER_KIND(gotolevel);

}  // namespace eggfall
