#pragma once

#include "core/instance.hpp"

namespace eggfall {

// The title screen's start button: 10 frames after the last tap it opens the first map page.
class StartButton : public Instance {
    EGGFALL_KIND("start_button")
public:
    void create(Game& game) override;
    void tap_released(Game& game) override;
    // A gamepad's confirm presses it like a tap.
    void key_pressed(Game& game, GameKey key) override;
    void alarm(Game& game, int slot) override;
};

}  // namespace eggfall
