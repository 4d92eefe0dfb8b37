#pragma once

#include "core/instance.hpp"

namespace eggfall {

// The current level's number at the top centre. It picks no font or alignment: it uses the
// shared text settings as the texts drawn before it left them.
class LevelNumber : public Instance {
    EGGFALL_KIND("level_number")
public:
    void create(Game& game) override;
    void draw(Game& game, Renderer& r) override;
};

}  // namespace eggfall
