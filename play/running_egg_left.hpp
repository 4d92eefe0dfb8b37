#pragma once
// A chick that hatched from an egg broken on the ground and runs off to the left edge.

#include "core/instance.hpp"

namespace eggfall {

class running_egg_left : public Instance {
    EGGFALL_KIND(running_egg_left)
public:
    void create(Game& game) override;
    void step(Game& game) override;
};

}  // namespace eggfall
