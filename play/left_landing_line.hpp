#pragma once

#include "core/instance.hpp"

namespace eggfall {

struct Sprite;

// The x-scale that makes a landing line of picture `s`, tilted by 15 degrees, reach `reach`
// pixels sideways (and a little past the hen); both sides and the broken shelves use it.
double collision_line_scale(const Sprite& s, double reach);

// The landing line of a left shelf, tilted 15 degrees clockwise, reaching out to the hen.
class LeftLandingLine : public Instance {
    EGGFALL_KIND("left_landing_line")
public:
    void create(Game& game) override;
    void fields(FieldVisitor& v) override;
    int shelf = 0;
};

}  // namespace eggfall
