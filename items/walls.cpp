// A wall at the inner end of the shelf of the catch.
#include "items/shelf_effects.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/collision.hpp"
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

int wall_shelf_at_gathered(Game& game, double sx, double y1, double y2) {
    // Every egg asks a few times a frame while walls are out, and walls stand still once put
    // (world.touched tells of a move from outside play): their boxes are gathered once, in the
    // world's order, until a wall comes, goes, freezes or thaws.
    struct Gathered {
        bool made = false;
        std::uint64_t version = 0;
        std::vector<Box> boxes;
        std::vector<int> shelves;
        Box all;  // spans every box: a segment that misses it meets none
    };
    World& w = game.world;
    Gathered& g = w.kept<Gathered>();
    if (!g.made || g.version != w.watched_version()) {
        w.watch<Wall>();
        g.boxes.clear();
        g.shelves.clear();
        w.each<Wall>([&](Wall& wall) {
            g.boxes.push_back(World::box_of(wall));
            g.shelves.push_back(wall.shelf);
        });
        constexpr double inf = std::numeric_limits<double>::infinity();
        g.all = {inf, inf, -inf, -inf};
        for (const Box& b : g.boxes) {
            if (std::isnan(b.left) || std::isnan(b.top) || std::isnan(b.right) ||
                std::isnan(b.bottom)) {
                g.all = {-inf, -inf, inf, inf};  // a side lost in sums meets anything
                break;
            }
            g.all = {std::min(g.all.left, b.left), std::min(g.all.top, b.top),
                     std::max(g.all.right, b.right), std::max(g.all.bottom, b.bottom)};
        }
        g.version = w.watched_version();
        g.made = true;
    }
    int found = -1;
    const bool near = !g.boxes.empty() && vertical_segment_meets_box(sx, y1, y2, g.all);
    for (size_t i = 0; near && i < g.boxes.size(); ++i) {
        if (vertical_segment_meets_box(sx, y1, y2, g.boxes[i])) {
            found = g.shelves[i];
            break;
        }
    }
    if (w.paths.compare)
        w.paths.note(found == wall_shelf_at(game, sx, y1, y2), "a wall found among those gathered");
    return found;
}

}  // namespace eggfall
