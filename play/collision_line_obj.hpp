#pragma once

#include "core/instance.hpp"

namespace eggfall {

// The landing line of a right shelf, tilted 15 degrees counterclockwise.
class collision_line_obj : public Instance {
    EGGFALL_KIND(collision_line_obj)
public:
    void create(Game& game) override;
    void fields(FieldVisitor& v) override;
    int collision_id = 0;
};

}  // namespace eggfall
