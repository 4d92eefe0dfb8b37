#pragma once

#include "core/instance.hpp"

namespace eggfall {

// An outcome button of the win and fail screens. Its sprite frame is its picture and
// selects what it does, 10 frames after the last tap on it.
class OutcomeButton : public Instance {
    EGGFALL_KIND("outcome_button")
public:
    enum Frame { next = 0, retry = 1, video_continue = 2, map = 3, coin_continue = 4 };

    void create(Game& game) override;
    void step(Game& game) override;
    void tap_released(Game& game) override;
    // A gamepad's confirm presses it like a tap.
    void key_pressed(Game& game, GameKey key) override;
    void alarm(Game& game, int slot) override;
    // The coin continue shows the balance under it: the HUD is hidden on the fail screen.
    void draw(Game& game, Renderer& r) override;
};

}  // namespace eggfall
