// Flights and kicks: the eggs they take leave their shelves as flown eggs, which travel into
// the basket, or as kicked eggs, which land on the other side.
#include "items/flights.hpp"

#include "core/game.hpp"
#include "items/flown_egg.hpp"
#include "items/item.hpp"
#include "items/kicked_egg.hpp"
#include "play/egg.hpp"

namespace eggfall {

namespace {

// Kicks take only the eggs this far out from the middle: one shelf, or every shelf.
constexpr double kKickOneReach = 200;
constexpr double kKickAllReach = 150;

// Pictures of the flown eggs: the flight of one shelf and of all shelves, from either side.
constexpr int kFlyOneFromLeft = 2;
constexpr int kFlyOneFromRight = 0;
constexpr int kFlyAllFromLeft = 3;
constexpr int kFlyAllFromRight = 1;
constexpr int kKickFromLeft = 1;
constexpr int kKickFromRight = 0;

bool from_left(const Egg& egg) { return egg.shelf == 0 || egg.shelf == 1; }

// Effect 8 or 5, whether or not any egg is taken. Which one is decoration.
void whoosh(Game& game) {
    game.play_sound(game.cosmetic_rng.below(2) == 0 ? "whoosh" : "sparkle", 20);
}

// The kind an egg's item hands on to the flown or kicked egg that takes its place. A surprise
// (cycling, or so new that it has not started) resolves here through the level's surprise
// list: the picture it happens to show could be any of the 25, most of which its level
// never gives, and the flown egg's catch resolves no surprise.
bool handed_kind(Game& game, Egg& egg, int& kind) {
    if (!egg.has_item) return false;
    Item* item = game.world.find<Item>(egg.item);
    if (!item) return false;
    item->resolve_surprise(game);
    kind = item->kind;
    return true;
}

// The egg leaves play in its next frame, before it can be moved, caught or broken (its own
// item goes with it); what it carried goes on with whatever takes its place.
template <class Carrier>
void take(Game& game, Egg& egg, Carrier& carrier) {
    int kind = 0;
    if (handed_kind(game, egg, kind)) {
        carrier.has_item = true;
        carrier.item_kind = kind;
    }
    egg.taken = true;
}

// Every egg `pick` chooses, not yet taken, becomes a flown egg.
template <class Pick>
void fly(Game& game, int left_picture, int right_picture, Pick&& pick) {
    whoosh(game);
    bool took = false;
    game.world.each<Egg>([&](Egg& egg) {
        if (egg.taken || !pick(egg)) return;
        auto* flown = game.world.create<FlownEgg>(egg.x, egg.y);
        const bool left = from_left(egg);
        flown->side = left ? -1 : 1;
        flown->image_index = left ? left_picture : right_picture;
        take(game, egg, *flown);
        took = true;
    });
    // The basket stays where it is until the last flown egg is in; a flight of no egg
    // locks nothing.
    if (took) game.state.basket_locked = true;
}

// Every egg `pick` chooses that is more than `reach` out from the middle is kicked across.
// Kicks leave the basket free: kicked eggs are not flown eggs.
template <class Pick>
void kick(Game& game, double reach, Pick&& pick) {
    whoosh(game);
    const double mid = game.state.VIEW_WIDTH / 2;
    game.world.each<Egg>([&](Egg& egg) {
        if (egg.taken || !pick(egg)) return;
        const bool left = from_left(egg);
        const bool far_out = left ? egg.x < mid - reach : egg.x > mid + reach;
        if (!far_out) return;
        auto* kicked = game.world.create<KickedEgg>(egg.x, egg.y);
        kicked->side = left ? -1 : 1;
        kicked->from_shelf = egg.shelf;
        kicked->image_index = left ? kKickFromLeft : kKickFromRight;
        take(game, egg, *kicked);
    });
}

}  // namespace

void fly_one_shelf(Game& game) {
    const int S = game.state.catch_shelf;
    // Wherever the egg is: hidden at the hen, rolling, held, frozen or falling.
    fly(game, kFlyOneFromLeft, kFlyOneFromRight, [S](Egg& e) { return e.shelf == S; });
}

void fly_all_shelves(Game& game) {
    fly(game, kFlyAllFromLeft, kFlyAllFromRight, [](Egg&) { return true; });
}

void kick_one_shelf(Game& game) {
    const int S = game.state.catch_shelf;
    kick(game, kKickOneReach, [S](Egg& e) { return e.shelf == S; });
}

void kick_all_shelves(Game& game) {
    kick(game, kKickAllReach, [](Egg&) { return true; });
}

bool egg_in_flight(Game& game) { return game.world.exists<FlownEgg>(); }

}  // namespace eggfall
