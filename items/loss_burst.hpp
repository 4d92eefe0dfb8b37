#pragma once
// The burst at the basket when caught eggs are lost; it plays once and goes.

#include "core/instance.hpp"

namespace eggfall {

class LossBurst : public Instance {
    EGGFALL_KIND("loss_burst")
public:
    void create(Game& game) override;
    void step(Game& game) override;
};

}  // namespace eggfall
