#pragma once
// A chicken running across the bottom of the screen, shouting as it starts; the clock sends
// one when a wave begins and the play room one at the level start. What the two kinds share:
// rightward_chicken runs from left to right, leftward_chicken is its mirror.

#include "core/instance.hpp"

namespace eggfall {

// What both directions share; each kind gives its direction and draw order.
class RunningChicken : public Instance {
public:
    void create(Game& game) override;
    void alarm(Game& game, int slot) override;
    void step(Game& game) override;
    void fields(FieldVisitor& v) override;

    // The start chicken shouts "let's go", the wave chickens "look out".
    bool at_level_start = false;

protected:
    // +1 runs to the right, -1 to the left (the picture is mirrored).
    RunningChicken(int direction, int draw_depth) : direction_(direction), depth_(draw_depth) {}

private:
    int direction_;
    int depth_;
};

}  // namespace eggfall
