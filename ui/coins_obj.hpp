#pragma once

#include "core/instance.hpp"

namespace eggfall {

// The coin counter: a coin picture with the count beside it, read afresh every frame.
class coins_obj : public Instance {
    EGGFALL_KIND(coins_obj)
public:
    void create(Game& game) override;
    void draw(Game& game, Renderer& r) override;
};

}  // namespace eggfall
