#pragma once

#include <cstdint>

#include "core/instance.hpp"

namespace eggfall {

// A side zone at a screen edge: a press (or its key) holds the basket at its shelf's end.
class SidePad : public Instance {
    EGGFALL_KIND("side_pad")
public:
    void create(Game& game) override;
    void pressed(Game& game) override;
    void key_pressed(Game& game, GameKey key) override;
    void draw(Game& game, Renderer& r) override;
    void fields(FieldVisitor& v) override;
    int spot = 0;

private:
    void choose(Game& game);
    // The frame it last chose its shelf in (0: never); only its picture reads it.
    std::uint64_t chosen_at_ = 0;
};

}  // namespace eggfall
