#pragma once
// A chicken running across the bottom of the screen, shouting as it starts; the clock sends
// one when a wave begins and the play room one at the level start. running_chicken_obj runs
// from left to right, running_chicken_obj_right is its mirror.

#include "core/instance.hpp"

namespace eggfall {

// What both directions share; each kind gives its direction and draw order.
class running_chicken : public Instance {
public:
    void create(Game& game) override;
    void alarm(Game& game, int slot) override;
    void step(Game& game) override;
    void fields(FieldVisitor& v) override;

    // The start chicken shouts "let's go", the wave chickens "look out".
    bool startchicken = false;

protected:
    // +1 runs to the right, -1 to the left (the picture is mirrored).
    running_chicken(int direction, int draw_depth) : direction_(direction), depth_(draw_depth) {}

private:
    int direction_;
    int depth_;
};

class running_chicken_obj : public running_chicken {
    EGGFALL_KIND(running_chicken_obj)
public:
    running_chicken_obj() : running_chicken(+1, 0) {}
};

}  // namespace eggfall
