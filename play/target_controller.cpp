#include "play/target_controller.hpp"

#include "core/game.hpp"
#include "data/target_setup.hpp"
#include "play/targetdone.hpp"

namespace eggfall {

void target_controller::create(Game& game) {
    target_setup(game.state);
    game.state.finish = false;
}

void target_controller::step(Game& game) { targetdone(game); }

EGGFALL_REGISTER_KIND(target_controller);

}  // namespace eggfall
