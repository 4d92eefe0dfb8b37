#pragma once

#include "core/instance.hpp"

namespace eggfall {

// The farmer standing in the field of a map page.
class farmer_obj : public Instance {
    EGGFALL_KIND(farmer_obj)
public:
    void create(Game& game) override;
};

}  // namespace eggfall
