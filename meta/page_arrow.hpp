#pragma once

#include "core/instance.hpp"

namespace eggfall {

// A page arrow: frame 0 pages forward, frame 1 back. Both live for the whole run, and one
// frame after they are made they jump to the page of the current level.
class PageArrow : public Instance {
    EGGFALL_KIND("page_arrow")
public:
    void create(Game& game) override;
    void alarm(Game& game, int slot) override;
    void step(Game& game) override;
    void tap_released(Game& game) override;
    // A room is drawn once before its first step: the arrow draws as that step will leave it,
    // not as the previous room did.
    void draw(Game& game, Renderer& r) override;

private:
    bool shown(Game& game) const;
};

}  // namespace eggfall
