#pragma once

#include "core/instance.hpp"

namespace eggfall {

// A tap target above a catching position: a tap released over it moves the basket there.
class TapTarget : public Instance {
    EGGFALL_KIND("tap_target")
public:
    void create(Game& game) override;
    void tap_released(Game& game) override;
    void fields(FieldVisitor& v) override;
    int spot = 0;
};

}  // namespace eggfall
