#pragma once

#include "core/instance.hpp"

namespace eggfall {

// The play-room background, behind everything; kept drawing behind boards that freeze play.
class PlayBackdrop : public Instance {
    EGGFALL_KIND("play_backdrop")
public:
    void create(Game& game) override;
    void draw(Game& game, Renderer& r) override;
};

// Draws a full-screen picture so that it covers the view, anchored at the bottom centre.
void draw_cover(Game& game, Renderer& r, const Sprite& sprite, bool anchor_bottom);

}  // namespace eggfall
