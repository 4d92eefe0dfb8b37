#pragma once

#include "core/instance.hpp"

namespace eggfall {

// A stepping stone between two level blocks, in one of three looks.
class PathStone : public Instance {
    EGGFALL_KIND("path_stone")
public:
    void create(Game& game) override;
};

}  // namespace eggfall
