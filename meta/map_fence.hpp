#pragma once

#include "core/instance.hpp"

namespace eggfall {

// The fence along the bottom edge of a map page.
class MapFence : public Instance {
    EGGFALL_KIND("map_fence")
public:
    void create(Game& game) override;
};

}  // namespace eggfall
