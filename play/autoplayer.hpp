#pragma once
// The autoplayer: plays the level through the same input a player uses, pressing the side
// zone of the catching position that the next egg needs.

#include <cstdint>
#include <vector>

#include "core/collision.hpp"
#include "core/instance.hpp"
#include "platform/api.hpp"
#include "platform/random.hpp"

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

// How well the autoplayer plays, as a player would: provided to the game
// (game.provide<AutoplaySkill>) by whoever runs it; without one, or with reaction 0 and wrong
// moves 0, it plays perfectly, exactly as it always has.
//
// The model is a player who sees late and sometimes slips:
//   - Reaction: it acts on what it saw `reaction` frames ago. Each frame the perfect choice
//     is worked out from the world as it is and put in a queue; the player acts on the choice
//     that comes out of the queue's far end. A new egg, or a change of which egg comes first,
//     thus reaches its hands `reaction` frames late, as a human's eye-to-hand delay does
//     (about 200 ms for a practised player). It never looks ahead further than the perfect
//     player does.
//   - Wrong moves: each decision (a press that sends the basket to another position) goes,
//     with chance `wrong`, to one of the three other positions instead, picked at random. The
//     player notices its slip only after its reaction time (at least one frame) and keeps the
//     basket there until then.
// Its draws come from its own generator, seeded by its owner, so the game's random stream is
// never touched by the player's skill.
class AutoplaySkill {
public:
    static constexpr int kMaxReaction = 600;
    AutoplaySkill(int reaction_frames, double wrong_move, std::uint64_t seed);

    bool perfect() const { return reaction_ == 0 && wrong_ <= 0; }
    int reaction() const { return reaction_; }
    double wrong() const { return wrong_; }

    // One frame of play: `want` is the perfect choice now (-1: no egg coming), `held` the
    // position the basket is held at (-1: none). Returns the position to press now, or -1.
    int decide(int want, int held);
    // A new play: nothing seen yet.
    void forget();
    // Called each frame in the play room with its basket: a new basket is a new play (a
    // retry rebuilds the room without leaving it).
    void note_play(InstanceId basket);

private:
    int reaction_;
    double wrong_;
    Random rng_;
    std::vector<int> seen_;  // the last reaction_+1 choices, a ring
    int next_ = 0;           // where the next choice goes in the ring
    int filled_ = 0;         // choices seen since the play began, up to the ring's size
    int unaware_ = 0;        // frames left before a slip is noticed
    InstanceId play_ = kNoInstance;
};

// Adds this frame's presses to the input (registered as the game's autoplayer).
void autoplay_step(Game& game, InputFrame& input);

}  // namespace eggfall
