#pragma once
// An egg falling out of the basket after a loss: it drops to the ground and a chick runs off.
// It is display only and never counts as broken.

#include "core/instance.hpp"

namespace eggfall {

class DroppedEgg : public Instance {
    EGGFALL_KIND("dropped_egg")
public:
    void create(Game& game) override;
    void step(Game& game) override;
    void fields(FieldVisitor& v) override;

    // A shelf id, which picks the way the chick runs.
    int shelf = 0;
};

}  // namespace eggfall
