#pragma once
// The sound, music and exit buttons: one kind, its picture frame selecting the button and
// showing its state (0 sound on, 2 sound off, 1 music on, 3 music off, 4 exit).

#include "core/instance.hpp"

namespace eggfall {

class SwitchButton : public Instance {
    EGGFALL_KIND("switch_button")
public:
    void create(Game& game) override;
    void tap_released(Game& game) override;
};

// Freezes play and opens the exit dialog over it, leaving `keep` running.
void open_exit_dialog(Game& game, const Instance* keep);

}  // namespace eggfall
