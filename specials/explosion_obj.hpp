#pragma once
// The burst at the basket when caught eggs are lost; it plays once and goes.

#include "core/instance.hpp"

namespace eggfall {

class explosion_obj : public Instance {
    EGGFALL_KIND(explosion_obj)
public:
    void create(Game& game) override;
    void step(Game& game) override;
};

}  // namespace eggfall
