#pragma once
// The continue of a level whose clock ran out: 15 more seconds, for 50 coins or a rewarded
// video. The fail screen's coin button and the ads controller's reward both end here.

#include "core/game_state.hpp"

namespace eggfall {

class Game;

inline constexpr int kContinueCoins = 50;
inline constexpr int kContinueSeconds = 15;

// Clears the stop, sets the clock to 15 seconds, takes the fail screen away and lets play
// run again with the level music.
void level_continue(Game& game);

}  // namespace eggfall
