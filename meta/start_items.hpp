#pragma once
// One icon on the level start board; its picture is the icon of a kind.

#include "core/instance.hpp"

namespace eggfall {

class start_items : public Instance {
    EGGFALL_KIND(start_items)
public:
    void create(Game& game) override;
    void alarm(Game& game, int slot) override;
};

}  // namespace eggfall
