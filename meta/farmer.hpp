#pragma once

#include "core/instance.hpp"

namespace eggfall {

// The farmer standing in the field of a map page.
class Farmer : public Instance {
    EGGFALL_KIND("farmer")
public:
    void create(Game& game) override;
};

}  // namespace eggfall
