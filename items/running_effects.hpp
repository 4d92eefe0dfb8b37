#pragma once
// The timed effects of the caught items that are running now, for the effect row: which
// kind, and how long each has left of its whole length.

#include "play/item_hooks.hpp"

namespace eggfall {

class Game;

// Fills `out` with at most `capacity` entries, in kind order, one per kind; returns how many.
int list_running_effects(Game& game, RunningEffect* out, int capacity);

}  // namespace eggfall
