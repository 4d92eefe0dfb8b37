#pragma once

#include "core/instance.hpp"

namespace eggfall {

// The basket. It places itself at the view centre; the catching positions move it.
class Basket : public Instance {
    EGGFALL_KIND("basket")
public:
    void create(Game& game) override;
};

// Moves whichever basket is out (the basket, or the big basket at the view's middle) for
// a catching position or tap target at height ty, offset by dy.
void move_baskets(Game& game, double tx, double ty, double dy);

}  // namespace eggfall
