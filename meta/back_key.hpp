#pragma once
// Watches the back key for the whole game: in the play room it opens the exit dialog and
// holds every sound; anywhere else it ends the game.

#include "core/instance.hpp"

namespace eggfall {

class BackKey : public Instance {
    EGGFALL_KIND("back_key")
public:
    void step(Game& game) override;
};

}  // namespace eggfall
