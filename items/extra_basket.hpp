#pragma once
// One of the four extra baskets of item_extra_baskets, under a shelf end: it catches whatever
// falls into it, shows steadily while its counter runs and blinks once it has run out.

#include "core/instance.hpp"

namespace eggfall {

class ExtraBasket : public Instance {
    EGGFALL_KIND("extra_basket")
public:
    void create(Game& game) override;
    void step(Game& game) override;
    void alarm(Game& game, int slot) override;
    void fields(FieldVisitor& v) override;
    // Shown steadily again for a fresh count (a second catch of the kind).
    void restart();

    // Frames of steady showing left.
    int steady_left = 140;
};

}  // namespace eggfall
