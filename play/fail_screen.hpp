#pragma once

#include "core/instance.hpp"

namespace eggfall {

// The fail picture: rises from below the view to its resting height.
class FailScreen : public Instance {
    EGGFALL_KIND("fail_screen")
public:
    void create(Game& game) override;
    void step(Game& game) override;
    // The picture with a caption above it that says what happened.
    void draw(Game& game, Renderer& r) override;
};

}  // namespace eggfall
