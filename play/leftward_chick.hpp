#pragma once
// The chick that runs off to the left edge (see chick.hpp).

#include "play/chick.hpp"

namespace eggfall {

class LeftwardChick : public Chick {
    EGGFALL_KIND("leftward_chick")
public:
    LeftwardChick() : Chick(-1) {}
};

}  // namespace eggfall
