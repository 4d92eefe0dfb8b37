#pragma once
// The normal shelf of a shelf id, as the shelf effects look for it: a broken shelf is not one.

#include "core/game.hpp"
#include "play/left_shelf.hpp"
#include "play/right_shelf.hpp"

namespace eggfall {

inline bool left_side(int shelf) { return shelf == 0 || shelf == 1; }

// The LeftShelf (ids 0, 1) or RightShelf (ids 2, 3) with that id; nullptr when it is
// broken just now or the id names no shelf.
inline Instance* normal_shelf(Game& game, int shelf) {
    Instance* found = nullptr;
    if (left_side(shelf)) {
        game.world.each<LeftShelf>([&](LeftShelf& s) {
            if (!found && s.shelf == shelf) found = &s;
        });
    } else if (shelf == 2 || shelf == 3) {
        game.world.each<RightShelf>([&](RightShelf& s) {
            if (!found && s.shelf == shelf) found = &s;
        });
    }
    return found;
}

}  // namespace eggfall
