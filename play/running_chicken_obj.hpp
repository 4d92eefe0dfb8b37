#pragma once
// A chicken running across the bottom of the screen from left to right, shouting as it
// starts; the clock sends one when a wave begins and the play room one at the level start.

#include "core/instance.hpp"

namespace eggfall {

class running_chicken_obj : public Instance {
    EGGFALL_KIND(running_chicken_obj)
public:
    void create(Game& game) override;
    void alarm(Game& game, int slot) override;
    void step(Game& game) override;
    void fields(FieldVisitor& v) override;

    // The start chicken shouts "let's go", the wave chickens "look out".
    bool startchicken = false;
};

// Starts the running sound and the chicken's shout (sound on only); both directions use it.
void running_chicken_shout(Game& game, bool startchicken);

}  // namespace eggfall
