#pragma once

#include "core/instance.hpp"

namespace eggfall {

// The coin counter: a coin picture with the count beside it, read afresh every frame.
class CoinCounter : public Instance {
    EGGFALL_KIND("coin_counter")
public:
    void create(Game& game) override;
    void draw(Game& game, Renderer& r) override;
};

}  // namespace eggfall
