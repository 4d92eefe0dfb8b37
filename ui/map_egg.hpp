#pragma once

#include "core/instance.hpp"

namespace eggfall {

// The egg picture of the top bar; only drawn.
class map_egg : public Instance {
    EGGFALL_KIND(map_egg)
public:
    void create(Game& game) override;
};

}  // namespace eggfall
