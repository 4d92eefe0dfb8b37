// Breaking a shelf: a broken shelf stands in for it for a while, and an upper shelf's eggs
// count for the lower shelf of their side from then on.
#include "items/shelf_effects.hpp"

#include "core/game.hpp"
#include "items/left_broken_shelf.hpp"
#include "items/normal_shelf.hpp"
#include "items/right_broken_shelf.hpp"
#include "play/egg.hpp"

namespace eggfall {

namespace {

template <class Broken>
void replace(Game& game, Instance& shelf, int id) {
    Broken* broken = game.world.create<Broken>(shelf.x, shelf.y);
    broken->shelf = id;
    // It covers exactly what the shelf covered, however the shelf was scaled.
    broken->image_xscale = shelf.image_xscale;
    broken->image_yscale = shelf.image_yscale;
    game.world.destroy(&shelf);
}

}  // namespace

void break_shelf(Game& game) {
    const int S = game.state.catch_shelf;
    // A shelf that is broken already is not found: it keeps its remaining time.
    if (Instance* shelf = normal_shelf(game, S)) {
        if (left_side(S)) replace<LeftBrokenShelf>(game, *shelf, S);
        else replace<RightBrokenShelf>(game, *shelf, S);
    }
    if (S == 0 || S == 2) {
        game.world.each<Egg>([&](Egg& e) {
            if (e.shelf == S) e.shelf = S + 1;
        });
    }
}

int broken_shelf_at(Game& game, const Egg& egg, bool right_side, double dy, double dx) {
    if (right_side) {
        auto* b = game.world.overlap_at<RightBrokenShelf>(egg, dx, dy);
        return b ? b->shelf : -1;
    }
    auto* b = game.world.overlap_at<LeftBrokenShelf>(egg, dx, dy);
    return b ? b->shelf : -1;
}

}  // namespace eggfall
