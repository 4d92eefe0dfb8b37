#pragma once
// The chick that runs off to the right edge (see chick.hpp).

#include "play/chick.hpp"

namespace eggfall {

class RightwardChick : public Chick {
    EGGFALL_KIND("rightward_chick")
public:
    RightwardChick() : Chick(+1) {}
};

}  // namespace eggfall
