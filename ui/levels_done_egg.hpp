#pragma once

#include "core/instance.hpp"

namespace eggfall {

// The egg picture of the top bar, a counter of the levels done: their number is written on it.
class LevelsDoneEgg : public Instance {
    EGGFALL_KIND("levels_done_egg")
public:
    void create(Game& game) override;
    void draw(Game& game, Renderer& r) override;
};

// Levels done so far: those below the current one, at most every playable level.
int levels_done(int level);

}  // namespace eggfall
