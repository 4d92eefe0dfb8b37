#pragma once
// A chick that hatched from an egg broken on the ground (or fallen from the basket) and runs
// off to the nearer edge: running_egg_left to the left, running_egg_right to the right.

#include "core/instance.hpp"

namespace eggfall {

// What both directions share.
class running_egg : public Instance {
public:
    void create(Game& game) override;
    void step(Game& game) override;

protected:
    // +1 runs to the right, -1 to the left (the picture is mirrored).
    explicit running_egg(int direction) : direction_(direction) {}

private:
    int direction_;
};

class running_egg_left : public running_egg {
    EGGFALL_KIND(running_egg_left)
public:
    running_egg_left() : running_egg(-1) {}
};

}  // namespace eggfall
