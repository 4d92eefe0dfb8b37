#pragma once
// One icon on the level start board; its picture is the icon of a kind.

#include "core/instance.hpp"

namespace eggfall {

class BoardIcon : public Instance {
    EGGFALL_KIND("board_icon")
public:
    void create(Game& game) override;
    void alarm(Game& game, int slot) override;
};

}  // namespace eggfall
