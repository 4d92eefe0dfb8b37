#pragma once
// The running chicken that runs from right to left, in front of the play (see
// running_chicken.hpp).

#include "play/running_chicken.hpp"

namespace eggfall {

class LeftwardChicken : public RunningChicken {
    EGGFALL_KIND("leftward_chicken")
public:
    LeftwardChicken() : RunningChicken(-1, -11) {}
};

}  // namespace eggfall
