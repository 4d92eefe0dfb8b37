#pragma once
// Installs the level parameter table into the game state.

#include "core/game_state.hpp"

namespace eggfall {

// Writes every record of the level table into gs; running it again writes the same values.
void target_setup(GameState& gs);

}  // namespace eggfall
