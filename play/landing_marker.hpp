#pragma once
// A landing marker: falls from the top onto its shelf's landing line and puts down the
// shelf's hen and egg generator where it lands.

#include "core/instance.hpp"

namespace eggfall {

class World;

class LandingMarker : public Instance {
    EGGFALL_KIND("landing_marker")
public:
    void create(Game& game) override;
    void step(Game& game) override;
    void fields(FieldVisitor& v) override;

    int shelf = 0;

private:
    void land(Game& game, bool right_side);
    template <class Line>
    bool meets_own_line(World& w) const;
};

}  // namespace eggfall
