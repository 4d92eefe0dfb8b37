#pragma once

#include "core/instance.hpp"

namespace eggfall {

// The lives shop's close button: the shop goes, nothing changes.
class ShopCloseButton : public Instance {
    EGGFALL_KIND("shop_close_button")
public:
    void create(Game& game) override;
    void tap_released(Game& game) override;
};

}  // namespace eggfall
