#pragma once

#include "core/instance.hpp"

namespace eggfall {

// The big chicken of the title screen; it places itself right of the start button.
class chiecken_obj1 : public Instance {
    EGGFALL_KIND(chiecken_obj1)
public:
    void create(Game& game) override;
};

}  // namespace eggfall
