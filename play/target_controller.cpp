#include "play/target_controller.hpp"

#include "core/game.hpp"
#include "play/outcome_check.hpp"

namespace eggfall {

void TargetController::create(Game& game) { game.state.target_reached = false; }

void TargetController::step(Game& game) { targetdone(game); }

EGGFALL_REGISTER_KIND(TargetController);

}  // namespace eggfall
