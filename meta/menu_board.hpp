#pragma once
// The exit dialog: "Do you want to exit?", with a resume button and a leave button.

#include "core/instance.hpp"

namespace eggfall {

class menu_board : public Instance {
    EGGFALL_KIND(menu_board)
public:
    void create(Game& game) override;
    void draw(Game& game, Renderer& r) override;
};

}  // namespace eggfall
