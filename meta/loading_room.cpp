// The title room: background, start button and title chicken. It starts no music.
#include "core/game.hpp"
#include "core/room.hpp"
#include "meta/bg_title.hpp"
#include "meta/chiecken_obj1.hpp"
#include "meta/start.hpp"

namespace eggfall {

namespace {

void build_loading(Game& game) {
    const double W = game.state.VIEW_WIDTH;
    const double H = game.state.VIEW_HEIGHT;
    game.world.create<bg_title>(0, 0);
    game.world.create<start>(W / 2 - 200, H / 2);
    game.world.create<chiecken_obj1>(0, 0);
}

}  // namespace

EGGFALL_REGISTER_ROOM("loading", build_loading);

}  // namespace eggfall
