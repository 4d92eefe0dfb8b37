#pragma once
// The chick that runs off to the right edge (see running_egg_left.hpp).

#include "play/running_egg_left.hpp"

namespace eggfall {

class running_egg_right : public running_egg {
    EGGFALL_KIND(running_egg_right)
public:
    running_egg_right() : running_egg(+1) {}
};

}  // namespace eggfall
