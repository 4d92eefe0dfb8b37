#pragma once

#include "core/instance.hpp"

namespace eggfall {

// Clears the level's outcome at every level start and runs the outcome check every frame.
class TargetController : public Instance {
    EGGFALL_KIND("target_controller")
public:
    void create(Game& game) override;
    void step(Game& game) override;
};

}  // namespace eggfall
