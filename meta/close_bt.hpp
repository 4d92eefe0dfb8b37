#pragma once

#include "core/instance.hpp"

namespace eggfall {

// The lives shop's close button: the shop goes, nothing changes.
class close_bt : public Instance {
    EGGFALL_KIND(close_bt)
public:
    void create(Game& game) override;
    void tap_released(Game& game) override;
};

}  // namespace eggfall
