#pragma once

#include "core/instance.hpp"

namespace eggfall {

// A lives shop button. Frame 0 pays 100 coins, 1 asks for a rewarded video; 3 and 2 are the
// same buttons when the coins are short or no video is ready, and do nothing.
class ShopButton : public Instance {
    EGGFALL_KIND("shop_button")
public:
    void create(Game& game) override;
    void tap_released(Game& game) override;
};

}  // namespace eggfall
