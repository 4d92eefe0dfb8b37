#pragma once
// The mixed-speed controller of item_mixed_speeds: for 500 frames each shelf rolls at its own
// speed; the eggs wear the mixed-speed look and flicker in the last 50 frames.

#include "core/instance.hpp"

namespace eggfall {

class MixedSpeeds : public Instance {
    EGGFALL_KIND("mixed_speeds")
public:
    void create(Game& game) override;
    void step(Game& game) override;
    void alarm(Game& game, int slot) override;
    void fields(FieldVisitor& v) override;

    // Frames left.
    int frames_left = 500;
};

}  // namespace eggfall
