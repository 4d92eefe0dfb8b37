#pragma once

#include "core/instance.hpp"

namespace eggfall {

// A farm item of a map page, one of seven pictures picked at random.
class FarmItem : public Instance {
    EGGFALL_KIND("farm_item")
public:
    void create(Game& game) override;
};

}  // namespace eggfall
