#pragma once

#include "core/instance.hpp"

namespace eggfall {

// The picture of the unlocked item under the announcement board.
class UnlockPicture : public Instance {
    EGGFALL_KIND("unlock_picture")
public:
    void create(Game& game) override;
    void alarm(Game& game, int slot) override;
};

}  // namespace eggfall
