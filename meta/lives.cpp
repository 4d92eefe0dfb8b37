#include "meta/lives.hpp"

#include <algorithm>

#include "core/game.hpp"
#include "meta/level_page.hpp"
#include "meta/save_file.hpp"

namespace eggfall {

void spend_life(Game& game, LifeSpent path) {
    GameState& gs = game.state;
    // A play entered with no lives (a hand-set state) has none left to take.
    gs.lives = std::max(0, gs.lives - 1);
    const bool none_left = gs.lives == 0;
    if (none_left && path != LifeSpent::back_to_map) gs.level = gs.group_first;
    save_game(game);
    game.world.unfreeze_all();
    if (path == LifeSpent::retry && !none_left) {
        game.world.goto_room("play");
    } else {
        goto_level_page(game);
    }
}

}  // namespace eggfall
