#pragma once
// A button of the exit dialog: frame 0 resumes the level, frame 1 leaves it for a life.

#include "core/instance.hpp"

namespace eggfall {

class ExitDialogButton : public Instance {
    EGGFALL_KIND("exit_dialog_button")
public:
    void create(Game& game) override;
    void tap_released(Game& game) override;
    // A gamepad's confirm presses it like a tap.
    void key_pressed(Game& game, GameKey key) override;
    void alarm(Game& game, int slot) override;
};

}  // namespace eggfall
