#pragma once

#include "core/instance.hpp"

namespace eggfall {

// One heart of the lives display. It starts empty and fills once `life` reaches its number;
// it never empties again within a room, since every loss of a life leaves the room.
class Heart : public Instance {
    EGGFALL_KIND("heart")
public:
    void create(Game& game) override;
    void step(Game& game) override;
    void fields(FieldVisitor& v) override;
    int number = 1;
};

}  // namespace eggfall
