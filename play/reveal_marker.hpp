#pragma once

#include "core/instance.hpp"

namespace eggfall {

// A reveal marker near a screen edge: an egg becomes visible when it touches one.
class RevealMarker : public Instance {
    EGGFALL_KIND("reveal_marker")
public:
    void create(Game& game) override;
};

}  // namespace eggfall
