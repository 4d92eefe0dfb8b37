#pragma once

#include "core/instance.hpp"

namespace eggfall {

// A small field decoration of a map page; its frame is given by the page.
class MapDecoration : public Instance {
    EGGFALL_KIND("map_decoration")
public:
    void create(Game& game) override;
};

}  // namespace eggfall
