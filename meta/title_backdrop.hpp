#pragma once

#include "core/instance.hpp"

namespace eggfall {

// The title screen's background, stretched to cover the view.
class TitleBackdrop : public Instance {
    EGGFALL_KIND("title_backdrop")
public:
    void create(Game& game) override;
    void draw(Game& game, Renderer& r) override;
};

}  // namespace eggfall
