#pragma once

#include "core/instance.hpp"

namespace eggfall {

// The play button of the map pages: 5 frames after the last tap it starts the current level,
// or opens the lives shop when no lives are left.
class PlayButton : public Instance {
    EGGFALL_KIND("play_button")
public:
    void create(Game& game) override;
    void tap_released(Game& game) override;
    // A gamepad's confirm presses it like a tap.
    void key_pressed(Game& game, GameKey key) override;
    void alarm(Game& game, int slot) override;
    // Past the last level it is shown greyed out, since there is nothing left to play.
    void draw(Game& game, Renderer& r) override;
};

// Freezes the page and opens the lives shop over it.
void open_lives_shop(Game& game);

}  // namespace eggfall
