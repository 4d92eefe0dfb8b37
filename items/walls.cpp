// A wall at the inner end of the shelf of the catch.
#include "items/shelf_effects.hpp"

#include "core/game.hpp"
#include "items/normal_shelf.hpp"
#include "items/wall.hpp"

namespace eggfall {

namespace {
// The wall stands this far in from the shelf's end, on the shelf itself.
constexpr double kWallInset = 3;
}  // namespace

void put_wall(Game& game) {
    const int S = game.state.catch_shelf;
    // A broken shelf gets no wall; every catch makes a new one, also beside an old one.
    Instance* shelf = normal_shelf(game, S);
    if (!shelf) return;
    const double x = left_side(S) ? shelf->x - kWallInset : shelf->x + kWallInset;
    game.world.create<Wall>(x, shelf->y)->shelf = S;
}

int wall_shelf_at(Game& game, double sx, double y1, double y2) {
    auto* wall = game.world.vertical_segment_meets<Wall>(sx, y1, y2);
    return wall ? wall->shelf : -1;
}

}  // namespace eggfall
