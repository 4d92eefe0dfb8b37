#pragma once

#include "core/instance.hpp"

namespace eggfall {

struct GameState;

// Breaks left of the current level's allowance; 0 or less once it is used up.
int remaining_breaks(const GameState& gs);

// The broken-egg counter: shows the breaks left of the allowance, blinks red and black when
// few are left, and stops the level when none are.
class BreakCounter : public Instance {
    EGGFALL_KIND("break_counter")
public:
    void create(Game& game) override;
    void step(Game& game) override;
    void draw(Game& game, Renderer& r) override;
    void fields(FieldVisitor& v) override;

    int blink_wait = 10;
    // 1 draws black, -1 red.
    int blink = 1;
};

}  // namespace eggfall
