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

// Predicts, for every egg that is on its way, when it passes its catching position. The
// autoplayer itself carries on last frame's paths of the eggs that kept to them, which always
// gives the same (world.paths.compare checks it each frame).
std::vector<EggArrival> predict_arrivals(Game& game);

// The catching position the basket should stand at now, or -1 when no egg is coming.
// Of the eggs already in their window the one that leaves it first; otherwise the one that
// comes first.
int autoplay_choice(const std::vector<EggArrival>& arrivals);

// How well the autoplayer plays, as a player would: provided to the game
// (game.provide<AutoplaySkill>) by whoever runs it; without one, or with reaction 0 and wrong
// moves 0, it plays perfectly, exactly as it always has.
//
// The model is a player who sees late and sometimes slips:
//   - Reaction: it plans on what it saw `reaction` frames ago (about 200 ms is a practised
//     player's eye-to-hand delay). It knows where each egg it saw then was going and when it
//     would get there, so it still moves ahead of an egg it has watched roll; but an egg laid
//     since, or one whose path changed since (a kick, a flight, a new speed), reaches its plan
//     `reaction` frames late. An egg that has left play (caught or broken) it knows is gone.
//   - Wrong moves: each decision (a press that sends the basket to another position) goes,
//     with chance `wrong`, to one of the three other positions instead, picked at random. The
//     player notices its slip only after its reaction time (at least one frame) and leaves the
//     basket there until then.
// Its draws come from its own generator, seeded by its owner, so the player's skill never
// draws from the game's random stream.
class AutoplaySkill {
public:
    static constexpr int kMaxReaction = 600;
    AutoplaySkill(int reaction_frames, double wrong_move, std::uint64_t seed);

    bool perfect() const { return reaction_ == 0 && wrong_ <= 0; }
    int reaction() const { return reaction_; }
    double wrong() const { return wrong_; }

    // Takes this frame's arrivals and gives those the player sees now: the arrivals of
    // `reaction` frames ago, their frames counted from now, without the eggs that are gone
    // (`in_play` says which still are) or that have passed their window. Empty until the
    // player has watched the play that long.
    template <class InPlay>
    const std::vector<EggArrival>& perceive(const std::vector<EggArrival>& now, InPlay&& in_play);
    // One decision: `want` is the position the player means to go to (-1: none), `held` the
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
    std::vector<std::vector<EggArrival>> seen_;  // the last reaction_+1 frames' arrivals, a ring
    std::vector<EggArrival> now_;                // what the player sees this frame
    int next_ = 0;                               // where this frame's arrivals go in the ring
    int filled_ = 0;   // frames seen since the play began, up to the ring's size
    int unaware_ = 0;  // frames left before a slip is noticed
    InstanceId play_ = kNoInstance;
};

template <class InPlay>
const std::vector<EggArrival>& AutoplaySkill::perceive(const std::vector<EggArrival>& now,
                                                       InPlay&& in_play) {
    const int size = static_cast<int>(seen_.size());
    seen_[static_cast<size_t>(next_)] = now;
    next_ = (next_ + 1) % size;
    if (filled_ < size) ++filled_;
    now_.clear();
    // The oldest entry of a full ring is what the player saw `reaction_` frames ago.
    if (filled_ < size) return now_;
    for (EggArrival a : seen_[static_cast<size_t>(next_)]) {
        a.enter -= reaction_;
        a.leave -= reaction_;
        if (a.leave >= 1 && in_play(a.egg)) now_.push_back(a);
    }
    return now_;
}

// Adds this frame's presses to the input (registered as the game's autoplayer).
void autoplay_step(Game& game, InputFrame& input);

}  // namespace eggfall
