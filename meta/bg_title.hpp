#pragma once

#include "core/instance.hpp"

namespace eggfall {

// The title screen's background, stretched to cover the view.
class bg_title : public Instance {
    EGGFALL_KIND(bg_title)
public:
    void create(Game& game) override;
    void draw(Game& game, Renderer& r) override;
};

}  // namespace eggfall
