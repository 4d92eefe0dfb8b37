#pragma once
// The normal shelf of a shelf id, as the shelf effects look for it: a broken shelf is not one.

#include "core/game.hpp"
#include "play/line_obj_left.hpp"
#include "play/line_obj_right.hpp"

namespace eggfall {

inline bool left_side(int shelf) { return shelf == 0 || shelf == 1; }

// The line_obj_left (ids 0, 1) or line_obj_right (ids 2, 3) with that id; nullptr when it is
// broken just now or the id names no shelf.
inline Instance* normal_shelf(Game& game, int shelf) {
    Instance* found = nullptr;
    if (left_side(shelf)) {
        game.world.each<line_obj_left>([&](line_obj_left& s) {
            if (!found && s.shelf_id == shelf) found = &s;
        });
    } else if (shelf == 2 || shelf == 3) {
        game.world.each<line_obj_right>([&](line_obj_right& s) {
            if (!found && s.shelf_id == shelf) found = &s;
        });
    }
    return found;
}

}  // namespace eggfall
