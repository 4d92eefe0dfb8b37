// Clouds over the shelves: one at the shelf's end, three along the whole shelf, or one at a
// random spot on every shelf.
#include "items/shelf_effects.hpp"

#include "core/game.hpp"
#include "items/item_choice.hpp"
#include "items/left_cloud.hpp"
#include "items/normal_shelf.hpp"
#include "items/right_cloud.hpp"

namespace eggfall {

namespace {

// The cloud spots of a shelf step outward 100 pixels at a time, each 25 pixels higher: the
// shelf's own slope.
constexpr double kSpotStep = 100;
constexpr double kSpotRise = 25;
constexpr int kSpots = 3;

// Puts a cloud on spot `spot` (0 at the shelf's end) of shelf S, unless the shelf is broken.
void cloud_at_spot(Game& game, int S, int spot) {
    Instance* shelf = normal_shelf(game, S);
    if (!shelf) return;
    const double out = kSpotStep * spot;
    const double y = shelf->y - kSpotRise * spot;
    if (left_side(S)) game.world.create<LeftCloud>(shelf->x - out, y);
    else game.world.create<RightCloud>(shelf->x + out, y);
}

class Clouds : public CloudWatch {
public:
    bool cloud_out(Game& game) override {
        return game.world.exists<LeftCloud>() || game.world.exists<RightCloud>();
    }
};

}  // namespace

CloudWatch& cloud_watch() {
    // It keeps no state of its own, so every game shares it.
    static Clouds clouds;
    return clouds;
}

void hide_shelf_end(Game& game) { cloud_at_spot(game, game.state.catch_shelf, 0); }

void hide_whole_shelf(Game& game) {
    for (int spot = 0; spot < kSpots; ++spot) cloud_at_spot(game, game.state.catch_shelf, spot);
}

void hide_random_spots(Game& game) {
    for (int S = 0; S < 4; ++S) {
        // Every shelf draws, broken or not, so a broken shelf does not change the others' draws.
        const int spot = game.rng.below(kSpots);
        cloud_at_spot(game, S, spot);
    }
}

}  // namespace eggfall
