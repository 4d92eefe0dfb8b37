#pragma once
// The row of running effects under the hearts: one icon for each timed effect of a caught
// item (extra baskets, big basket, walls, clouds, a frozen, blinking or broken shelf, a wave,
// mixed speeds), in the order they began, each in a ring that shrinks as its time runs out.
// It only draws: play never reads it.

#include <array>

#include "core/instance.hpp"
#include "play/item_hooks.hpp"

namespace eggfall {

class EffectRow : public Instance {
    EGGFALL_KIND("effect_row")
public:
    void create(Game& game) override;
    void step(Game& game) override;
    void draw(Game& game, Renderer& r) override;
    void fields(FieldVisitor& v) override;

    // The effects shown, in the order they began.
    int shown = 0;
    std::array<RunningEffect, kMaxRunningEffects> effects{};
};

}  // namespace eggfall
