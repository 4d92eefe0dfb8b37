#pragma once
// A broken right shelf: stands in for shelf 2 or 3 for 300 frames and still carries its eggs;
// an egg on a broken upper shelf counts for the lower shelf of the side. Then the normal
// shelf comes back.

#include "core/instance.hpp"

namespace eggfall {

class RightBrokenShelf : public Instance {
    EGGFALL_KIND("right_broken_shelf")
public:
    void create(Game& game) override;
    void alarm(Game& game, int slot) override;
    void fields(FieldVisitor& v) override;

    int shelf = 0;
};

}  // namespace eggfall
