#pragma once
// A cloud over a left shelf: hides what lies under it for 300 frames and does nothing else.

#include "core/instance.hpp"

namespace eggfall {

class LeftCloud : public Instance {
    EGGFALL_KIND("left_cloud")
public:
    void create(Game& game) override;
    void alarm(Game& game, int slot) override;
};

}  // namespace eggfall
