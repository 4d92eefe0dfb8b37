#pragma once

#include "core/instance.hpp"

namespace eggfall {

// A chicken pecking beside the path of a map page.
class chicken_map : public Instance {
    EGGFALL_KIND(chicken_map)
public:
    void create(Game& game) override;
};

}  // namespace eggfall
