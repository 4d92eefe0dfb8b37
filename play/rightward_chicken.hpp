#pragma once
// The running chicken that runs from left to right, behind the play (see running_chicken.hpp).

#include "play/running_chicken.hpp"

namespace eggfall {

class RightwardChicken : public RunningChicken {
    EGGFALL_KIND("rightward_chicken")
public:
    RightwardChicken() : RunningChicken(+1, 0) {}
};

}  // namespace eggfall
