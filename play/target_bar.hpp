#pragma once

#include "core/instance.hpp"

namespace eggfall {

// The five-segment target bar, with the caught count and the target beneath it. Its frame
// is the number of lit segments; each change of that number, up or down, plays a sound.
class TargetBar : public Instance {
    EGGFALL_KIND("target_bar")
public:
    void create(Game& game) override;
    void step(Game& game) override;
    void draw(Game& game, Renderer& r) override;
    void fields(FieldVisitor& v) override;

    // The segment count it last played a sound for.
    int sounded_segments = 0;
};

}  // namespace eggfall
