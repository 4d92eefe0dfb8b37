#pragma once

#include "core/instance.hpp"

namespace eggfall {

// The landing line of a right shelf, tilted 15 degrees counterclockwise.
class RightLandingLine : public Instance {
    EGGFALL_KIND("right_landing_line")
public:
    void create(Game& game) override;
    void fields(FieldVisitor& v) override;
    int shelf = 0;
};

}  // namespace eggfall
