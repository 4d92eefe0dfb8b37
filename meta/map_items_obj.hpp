#pragma once

#include "core/instance.hpp"

namespace eggfall {

// A farm item of a map page, one of seven pictures picked at random.
class map_items_obj : public Instance {
    EGGFALL_KIND(map_items_obj)
public:
    void create(Game& game) override;
};

}  // namespace eggfall
