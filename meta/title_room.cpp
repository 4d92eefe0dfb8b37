// The title room: background, start button and title chicken. It starts no music.
#include "core/game.hpp"
#include "core/room.hpp"
#include "meta/start_button.hpp"
#include "meta/title_backdrop.hpp"
#include "meta/title_chicken.hpp"

namespace eggfall {

namespace {

void build_title_room(Game& game) {
    const double W = game.state.VIEW_WIDTH;
    const double H = game.state.VIEW_HEIGHT;
    game.world.create<TitleBackdrop>(0, 0);
    game.world.create<StartButton>(W / 2 - 200, H / 2);
    game.world.create<TitleChicken>(0, 0);
}

}  // namespace

EGGFALL_REGISTER_ROOM("title", build_title_room);

}  // namespace eggfall
