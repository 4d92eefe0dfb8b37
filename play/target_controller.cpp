#include "play/target_controller.hpp"

#include "core/game.hpp"
#include "data/target_setup.hpp"
#include "play/outcome_check.hpp"

namespace eggfall {

void TargetController::create(Game& game) {
    target_setup(game.state);
    game.state.finish = false;
}

void TargetController::step(Game& game) { targetdone(game); }

EGGFALL_REGISTER_KIND(TargetController);

}  // namespace eggfall
