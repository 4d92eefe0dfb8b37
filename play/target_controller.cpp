/*
 * Resets the target flag on creation, then hands each step to the outcome check.
 */
#include "play/target_controller.hpp"

#include "core/game.hpp"
#include "play/outcome_check.hpp"

namespace eggfall {

// check_outcome sets this flag but does not clear it, so a leftover true would win the new level
// at once.
void TargetController::create(Game& game) { game.state.target_reached = false; }

void TargetController::step(Game& game) { check_outcome(game); }

EGGFALL_REGISTER_KIND(TargetController);

}  // namespace eggfall
