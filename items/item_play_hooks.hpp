#pragma once
// The special items as the play room reaches them (see play/item_hooks.hpp).

#include "play/item_hooks.hpp"

namespace eggfall {

// The one implementation; it holds no state of its own (everything lives in the world and
// the game state), so every game shares it.
ItemHooks& item_play_hooks();

}  // namespace eggfall
