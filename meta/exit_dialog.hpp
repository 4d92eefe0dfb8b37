#pragma once
// The exit dialog: "Do you want to exit?", with a resume button and a leave button.

#include "core/instance.hpp"

namespace eggfall {

class ExitDialog : public Instance {
    EGGFALL_KIND("exit_dialog")
public:
    void create(Game& game) override;
    void draw(Game& game, Renderer& r) override;
};

}  // namespace eggfall
