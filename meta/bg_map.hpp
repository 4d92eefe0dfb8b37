#pragma once

#include "core/instance.hpp"

namespace eggfall {

// A map page's background, stretched to cover the view.
class bg_map : public Instance {
    EGGFALL_KIND(bg_map)
public:
    void create(Game& game) override;
    void draw(Game& game, Renderer& r) override;
};

}  // namespace eggfall
