#pragma once
// The continue of a level whose clock ran out: 15 more seconds, for 50 coins or a rewarded
// video. The fail screen's coin button and the ads controller's reward both end here.

namespace eggfall {

class Game;

// The price of a continue in coins, and the seconds it puts on the clock.
inline constexpr int kContinueCoins = 50;
inline constexpr int kContinueSeconds = 15;

// The fail screen offers the coin continue only to a player with more coins than it costs:
// with exactly 50 the offer is not made.
inline bool coin_continue_offered(int coins) { return coins > kContinueCoins; }

// Clears the stop, sets the clock to 15 seconds, takes the fail screen away and lets play
// run again with the level music.
void level_continue(Game& game);

}  // namespace eggfall
