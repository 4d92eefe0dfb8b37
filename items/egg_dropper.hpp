#pragma once
// The dropper of the lost-eggs show: lets three eggs (a loss of 5) or seven (a loss of 20)
// fall out of the basket, a few frames apart, and then goes.

#include "core/instance.hpp"

namespace eggfall {

class EggDropper : public Instance {
    EGGFALL_KIND("egg_dropper")
public:
    void create(Game& game) override;
    void alarm(Game& game, int slot) override;
};

}  // namespace eggfall
