#pragma once

#include "core/instance.hpp"

namespace eggfall {

// A right shelf (2 upper, 3 lower), the mirror of the left ones.
class RightShelf : public Instance {
    EGGFALL_KIND("right_shelf")
public:
    void create(Game& game) override;
    void alarm(Game& game, int slot) override;
    void draw(Game& game, Renderer& r) override;
    void fields(FieldVisitor& v) override;
    int shelf = 2;
};

}  // namespace eggfall
