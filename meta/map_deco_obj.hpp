#pragma once

#include "core/instance.hpp"

namespace eggfall {

// A small field decoration of a map page; its frame is given by the page.
class map_deco_obj : public Instance {
    EGGFALL_KIND(map_deco_obj)
public:
    void create(Game& game) override;
};

}  // namespace eggfall
