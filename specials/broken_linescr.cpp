// Breaking a shelf: a broken shelf stands in for it for a while, and an upper shelf's eggs
// count for the lower shelf of their side from then on.
#include "specials/shelf_effects.hpp"

#include "core/game.hpp"
#include "play/egg_obj_right.hpp"
#include "specials/broken_left_line.hpp"
#include "specials/broken_line_right.hpp"
#include "specials/normal_shelf.hpp"

namespace eggfall {

namespace {

template <class Broken>
void replace(Game& game, Instance& shelf, int id) {
    Broken* broken = game.world.create<Broken>(shelf.x, shelf.y);
    broken->shelf_id = id;
    // It covers exactly what the shelf covered, however the shelf was scaled.
    broken->image_xscale = shelf.image_xscale;
    broken->image_yscale = shelf.image_yscale;
    game.world.destroy(&shelf);
}

}  // namespace

void broken_linescr(Game& game) {
    const int S = game.state.special_lineid;
    // A shelf that is broken already is not found: it keeps its remaining time.
    if (Instance* shelf = normal_shelf(game, S)) {
        if (left_side(S)) replace<broken_left_line>(game, *shelf, S);
        else replace<broken_line_right>(game, *shelf, S);
    }
    if (S == 0 || S == 2) {
        game.world.each<egg_obj_right>([&](egg_obj_right& e) {
            if (e.egg_id == S) e.egg_id = S + 1;
        });
    }
}

int broken_shelf_at(Game& game, const egg_obj_right& egg, bool right_side, double dy, double dx) {
    if (right_side) {
        auto* b = game.world.overlap_at<broken_line_right>(egg, dx, dy);
        return b ? b->shelf_id : -1;
    }
    auto* b = game.world.overlap_at<broken_left_line>(egg, dx, dy);
    return b ? b->shelf_id : -1;
}

}  // namespace eggfall
