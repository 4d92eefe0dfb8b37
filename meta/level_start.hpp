#pragma once
// The level start: two frames into the play room it holds play and shows the board with
// the kinds of items the level holds.

#include "core/instance.hpp"

namespace eggfall {

class LevelStart : public Instance {
    EGGFALL_KIND("level_start")
public:
    void create(Game& game) override;
    void alarm(Game& game, int slot) override;
};

// Sets board_items to the board list of level; a level without one leaves it as it is.
void set_board_items(Game& game);

}  // namespace eggfall
