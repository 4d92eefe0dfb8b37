#pragma once
// The running chicken that runs from right to left, in front of the play (see
// running_chicken_obj.hpp).

#include "play/running_chicken_obj.hpp"

namespace eggfall {

class running_chicken_obj_right : public running_chicken {
    EGGFALL_KIND(running_chicken_obj_right)
public:
    running_chicken_obj_right() : running_chicken(-1, -11) {}
};

}  // namespace eggfall
