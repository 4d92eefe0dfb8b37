#pragma once

#include "core/instance.hpp"

namespace eggfall {

// A reveal marker near a screen edge: an egg becomes visible when it touches one.
class invisible_egg_obj : public Instance {
    EGGFALL_KIND(invisible_egg_obj)
public:
    void create(Game& game) override;
};

}  // namespace eggfall
