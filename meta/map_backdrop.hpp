#pragma once

#include "core/instance.hpp"

namespace eggfall {

// A map page's background, stretched to cover the view.
class MapBackdrop : public Instance {
    EGGFALL_KIND("map_backdrop")
public:
    void create(Game& game) override;
    void draw(Game& game, Renderer& r) override;
};

}  // namespace eggfall
