#pragma once
// The level start board, "In this Level", with the level's item icons under it, each named
// and the kinds this level shows first marked new; it holds play for 100 frames and then lets
// it go on where it stood.

#include "core/instance.hpp"

namespace eggfall {

class StartBoard : public Instance {
    EGGFALL_KIND("start_board")
public:
    void create(Game& game) override;
    void alarm(Game& game, int slot) override;
    void draw(Game& game, Renderer& r) override;
};

}  // namespace eggfall
