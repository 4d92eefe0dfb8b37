#pragma once
// A cloud over a right shelf: hides what lies under it for 300 frames and does nothing else.

#include "core/instance.hpp"

namespace eggfall {

class cloud_obj_right : public Instance {
    EGGFALL_KIND(cloud_obj_right)
public:
    void create(Game& game) override;
    void alarm(Game& game, int slot) override;
};

}  // namespace eggfall
