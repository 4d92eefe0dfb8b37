#pragma once
// A cloud over a right shelf: hides what lies under it for 300 frames and does nothing else.

#include "core/instance.hpp"

namespace eggfall {

class RightCloud : public Instance {
    EGGFALL_KIND("right_cloud")
public:
    void create(Game& game) override;
    void alarm(Game& game, int slot) override;
};

}  // namespace eggfall
