#pragma once

#include "core/instance.hpp"

namespace eggfall {

// A chicken pecking beside the path of a map page.
class MapChicken : public Instance {
    EGGFALL_KIND("map_chicken")
public:
    void create(Game& game) override;
};

}  // namespace eggfall
