#pragma once

#include "core/instance.hpp"

namespace eggfall {

// The lives shop board: pay 100 coins or watch a rewarded video for five lives.
class LivesShop : public Instance {
    EGGFALL_KIND("lives_shop")
public:
    void create(Game& game) override;
    void draw(Game& game, Renderer& r) override;
};

// Closes the shop: its board and buttons go and the page runs again.
void close_lives_shop(Game& game);

}  // namespace eggfall
