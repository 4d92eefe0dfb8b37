#pragma once
// The autoplayer: plays the level through the same input a player uses, pressing the side
// zone of the catching position that the next egg needs.

#include <vector>

#include "core/collision.hpp"
#include "core/instance.hpp"
#include "platform/api.hpp"

namespace eggfall {

class Game;

// When an egg will be catchable, in frames from now (1 = after this frame's step).
struct EggArrival {
    InstanceId egg = kNoInstance;
    int position = 0;  // the catching position it needs
    int enter = 0;     // first frame its point lies in that position's catch window
    int leave = 0;     // last such frame
};

// Predicts, for every egg that is on its way, when it passes its catching position.
std::vector<EggArrival> predict_arrivals(Game& game);
// The same, carrying on last frame's paths of eggs that kept to them (what the autoplayer
// uses each frame); always equal to predict_arrivals.
std::vector<EggArrival> predict_arrivals_remembered(Game& game);

// The catching position the basket should stand at now, or -1 when no egg is coming.
// Of the eggs already in their window the one that leaves it first; otherwise the one that
// comes first.
int autoplay_choice(const std::vector<EggArrival>& arrivals);

// Adds this frame's presses to the input (registered as the game's autoplayer).
void autoplay_step(Game& game, InputFrame& input);

}  // namespace eggfall
