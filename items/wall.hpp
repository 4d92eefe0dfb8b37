#pragma once
// A wall at the inner end of a shelf: holds that shelf's eggs for 300 frames, blinking in
// its last 50.

#include "core/instance.hpp"

namespace eggfall {

class Wall : public Instance {
    EGGFALL_KIND("wall")
public:
    void create(Game& game) override;
    void step(Game& game) override;
    void alarm(Game& game, int slot) override;
    void fields(FieldVisitor& v) override;

    // The shelf whose eggs it stops.
    int shelf = 0;
    // Frames of steady showing left.
    int steady_left = 250;
};

}  // namespace eggfall
