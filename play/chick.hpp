#pragma once
// A chick that hatched from an egg broken on the ground (or fallen from the basket) and runs
// off to the nearer edge. What the two kinds share: leftward_chick runs to the left,
// rightward_chick to the right.

#include "core/instance.hpp"

namespace eggfall {

class Chick : public Instance {
public:
    void create(Game& game) override;
    void step(Game& game) override;

protected:
    // +1 runs to the right, -1 to the left (the picture is mirrored).
    explicit Chick(int direction) : direction_(direction) {}

private:
    int direction_;
};

}  // namespace eggfall
