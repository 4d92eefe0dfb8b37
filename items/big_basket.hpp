#pragma once
// The wide basket of item_big_basket: it stands in the middle at the height of the basket's
// row and catches the eggs of both shelves of that row; after 300 frames the basket comes back.

#include "core/instance.hpp"

namespace eggfall {

class BigBasket : public Instance {
    EGGFALL_KIND("big_basket")
public:
    void create(Game& game) override;
    void step(Game& game) override;
    void alarm(Game& game, int slot) override;
    void fields(FieldVisitor& v) override;
    // A fresh 300 frames, shown steadily (a second catch of the kind).
    void restart();

    // Frames until it starts blinking, and until it ends.
    int steady_left = 250;
    int frames_left = 300;
};

}  // namespace eggfall
