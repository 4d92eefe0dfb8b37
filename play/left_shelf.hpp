#pragma once

#include "core/instance.hpp"

namespace eggfall {

struct Sprite;

// The scale (at least 1, the same both ways so the 1-in-4 slope holds) that makes a shelf of
// picture `s` reach `reach` pixels outward from its inner end, past its hen at the screen edge,
// however wide the view is. Both sides use it.
double shelf_scale(const Sprite& s, double reach);

// Draws a shelf, with ice over it while its hen is frozen (fading as the freeze runs out), so
// the frozen shelf shows wherever the hen stands. Both sides use it.
void draw_shelf(Game& game, Renderer& r, const Instance& shelf, int id);

// A left shelf (0 upper, 1 lower). Its position is its inner, lower end; it rises 1 in 4 outward.
class LeftShelf : public Instance {
    EGGFALL_KIND("left_shelf")
public:
    void create(Game& game) override;
    void alarm(Game& game, int slot) override;
    void draw(Game& game, Renderer& r) override;
    void fields(FieldVisitor& v) override;
    int shelf = 0;
};

}  // namespace eggfall
