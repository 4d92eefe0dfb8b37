#pragma once
// The first level's hint: a glow on the catching place of the shelf end the next egg will
// reach first, a hand pointing at it and a label that says how to get the basket there ("Tap
// here", or the key or gamepad button last used). It shows on level 1 until the first catch,
// and again after a first-level loss with nothing caught. It only draws: play never reads it,
// and it saves nothing.

#include <string>

#include "core/game_state.hpp"
#include "core/instance.hpp"

namespace eggfall {

class CatchHint : public Instance {
    EGGFALL_KIND("catch_hint")
public:
    void create(Game& game) override;
    void step(Game& game) override;
    void draw(Game& game, Renderer& r) override;
    void fields(FieldVisitor& v) override;

    // The shelf end it points at; -1 while no egg is in sight.
    int shelf = -1;
    // What the label says.
    std::string text;

private:
    int age_ = 0;
};

// Whether the play room about to start shows the hint: level 1, until the player has caught.
bool catch_hint_wanted(const GameState& gs);

}  // namespace eggfall
