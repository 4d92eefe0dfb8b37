#pragma once
// The play room's game-state object.
#include "core/instance.hpp"

namespace eggfall {

// Resets one play of a level, puts down the reveal markers, switches the first hen on
// and releases the basket lock once nothing holds it.
class LevelSetup : public Instance {
    EGGFALL_KIND("level_setup")
public:
    void create(Game& game) override;
    void step(Game& game) override;
    void alarm(Game& game, int slot) override;
};

// Clears the basket lock when it is set, no flown egg is in the air and no extra basket is out.
void release_basket_lock(Game& game);

}  // namespace eggfall
