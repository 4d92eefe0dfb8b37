#pragma once

#include "core/instance.hpp"

namespace eggfall {

// A left shelf (0 upper, 1 lower). Its position is its inner, lower end; it rises 1 in 4 outward.
class line_obj_left : public Instance {
    EGGFALL_KIND(line_obj_left)
public:
    void create(Game& game) override;
    void alarm(Game& game, int slot) override;
    void fields(FieldVisitor& v) override;
    int shelf_id = 0;
    int location_hide = 0;
};

}  // namespace eggfall
