#pragma once
// The player's lives: how many make a full set, what the shop asks for one, and the one rule
// for every way a play of a level costs a life.

namespace eggfall {

class Game;

// The shop, its rewarded video and a run that starts with nothing to buy them with all give
// this many; a life item is not offered to a player who has them.
inline constexpr int kFullLives = 5;
// The price of a full set of lives in the lives shop.
inline constexpr int kLivesPrice = 100;

// The ways a play of a level costs a life.
enum class LifeSpent {
    // The exit dialog's leave button.
    leave_level,
    // The fail screen's retry button.
    retry,
    // The fail screen's button back to the map.
    back_to_map,
};

// Takes one life (never below none) and saves. Leaving the level or retrying with the last
// life sends the current level back to the first level of its group; going back to the map
// keeps it, even with the last life. Then a retry with lives left plays the level again, and
// every other path opens the map page of the current level.
void spend_life(Game& game, LifeSpent path);

}  // namespace eggfall
