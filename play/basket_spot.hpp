#pragma once

#include "core/instance.hpp"

namespace eggfall {

// A catching position under a shelf end. In side-zone mode it holds the basket there.
class BasketSpot : public Instance {
    EGGFALL_KIND("basket_spot")
public:
    void create(Game& game) override;
    void step(Game& game) override;
    void fields(FieldVisitor& v) override;
    int spot = 0;
    // The extra baskets of the extra-basket special.
    int extra_basket_left = 180;
    bool extra_basket_made = false;
};

}  // namespace eggfall
