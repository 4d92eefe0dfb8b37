#pragma once
// Setting a field by its name, for rooms that place objects of other folders by kind name
// and for scripts.

#include <string>

#include "core/game_state.hpp"
#include "core/instance.hpp"

namespace eggfall {

// Sets the kind's own field, or one of x, y, frame, angle, depth, visible.
// False with a reason for a name the instance lacks or a value its type cannot hold.
bool set_field(Instance& inst, const std::string& name, double value, std::string& error);
bool set_global_field(GameState& gs, const std::string& name, double value, std::string& error);

}  // namespace eggfall
