#pragma once

#include <string>

#include "core/instance.hpp"

namespace eggfall {

// The win picture: rises from below the view to its resting height.
class WinScreen : public Instance {
    EGGFALL_KIND("win_screen")
public:
    void create(Game& game) override;
    void step(Game& game) override;
    // The picture with a caption above it that says what happened, and the result on two
    // plates either side of the next button: the eggs caught and the coins the level earned.
    void draw(Game& game, Renderer& r) override;
    void fields(FieldVisitor& v) override;

    std::string caught;
    std::string coins;
};

}  // namespace eggfall
