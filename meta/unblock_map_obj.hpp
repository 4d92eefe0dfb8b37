#pragma once

#include "core/instance.hpp"

namespace eggfall {

// The picture of the unblocked item under the announcement board.
class unblock_map_obj : public Instance {
    EGGFALL_KIND(unblock_map_obj)
public:
    void create(Game& game) override;
    void alarm(Game& game, int slot) override;
};

}  // namespace eggfall
