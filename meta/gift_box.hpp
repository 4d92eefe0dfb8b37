#pragma once

#include "core/instance.hpp"

namespace eggfall {

// The gift box on a milestone block: closed (frame 0) until its level is passed, then
// opened to show its item (frame picture).
class GiftBox : public Instance {
    EGGFALL_KIND("gift_box")
public:
    void create(Game& game) override;
    void alarm(Game& game, int slot) override;
    // Until its look is set (a frame after it is made) the box shows the look it will take.
    void draw(Game& game, Renderer& r) override;
    void fields(FieldVisitor& v) override;
    int level = 0;
    int picture = 0;
};

}  // namespace eggfall
