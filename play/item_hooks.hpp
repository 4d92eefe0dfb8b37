#pragma once
// What the play room asks of the special items. The items and their effects build on the
// play room (they act on its eggs, shelves, hens and baskets), so the play room cannot name
// their kinds; it declares here what it needs, items/ implements it, and app/ wires the
// implementation into the game. A game without it plays with no special items at all.

#include <vector>

#include "core/game.hpp"
#include "core/instance.hpp"

namespace eggfall {

class Game;
class BasketSpot;
class Egg;

// Where a shelf (or anything an egg rests on) stands: all that a query about it reads. Two are
// equal only when every query finds the same in both.
struct ShelfPlacement {
    const Instance* shelf = nullptr;
    const Sprite* shape = nullptr;
    double x = 0, y = 0, xscale = 0, yscale = 0, angle = 0;
    int id = 0;
    bool operator==(const ShelfPlacement&) const = default;
};
inline ShelfPlacement placement_of(const Instance& i, int id) {
    return {&i, i.collision_sprite(), i.x, i.y, i.image_xscale, i.image_yscale, i.image_angle, id};
}

// An effect of a caught item that runs for a while, as the effect row shows it: the kind
// whose icon stands for it, and its frames left of its whole length. One entry per kind,
// with the longest time left when several are out (two walls, a cloud on every shelf).
struct RunningEffect {
    int kind = 0;
    int left = 0;
    int total = 1;
};
inline constexpr int kMaxRunningEffects = 12;

class ItemHooks {
public:
    virtual ~ItemHooks() = default;

    // The egg's item, from the attach rules to the catch.
    // Alarm 0 of the egg: the multiplier rule (one egg in 30).
    virtual void attach_multiplier(Game& game, Egg& egg) = 0;
    // Alarm 2 of the egg: the pool rule (one egg in 10, while fewer than three items are out).
    virtual void attach_pool(Game& game, Egg& egg) = 0;
    // The egg became visible: its item shows too.
    virtual void reveal_item(Game& game, Egg& egg) = 0;
    // The egg was caught and has already left play: a surprise resolves, the shelf is noted
    // in catch_shelf, the item's effect is dispatched (and saved) and the item goes.
    virtual void catch_item(Game& game, Egg& egg) = 0;
    // The egg broke or was taken: its item goes without effect.
    virtual void remove_item(Game& game, Egg& egg) = 0;
    // End of the egg's frame: the item rides above it and the egg notes its kind.
    virtual void carry_item(Game& game, Egg& egg) = 0;
    // Any item, hidden or shown, whose box meets the circle (the hens' warning).
    virtual bool item_within(Game& game, double cx, double cy, double radius) = 0;

    // What the shelf effects put in an egg's way.
    // The shelf id of a wall whose box meets the vertical segment x = sx, y1..y2; -1 for none.
    virtual int wall_at(Game& game, double sx, double y1, double y2) = 0;
    // The shelf id of a broken shelf of the given side that the egg's shape, moved down by
    // dy, overlaps; -1 for none.
    virtual int broken_shelf_under(Game& game, const Egg& egg, bool right_side, double dy) = 0;
    // Whether a broken shelf of the given side is out (the autoplayer's look-ahead follows
    // that side's eggs as they move themselves). None by default.
    virtual bool broken_shelf_out(Game& game, bool right_side);
    // broken_shelf_under for the egg's shape moved by dx, dy: where the egg would stand
    // later. -1 by default.
    virtual int broken_shelf_near(Game& game, const Egg& egg, bool right_side, double dx,
                                  double dy);
    // The broken shelves of a side as broken_shelf_near sees them: every active one, in the
    // order it looks at them, written into `out` (cleared first). The autoplayer keeps a path it
    // followed past them while this stays the same. None by default.
    virtual void broken_shelves_placed(Game& game, bool right_side,
                                       std::vector<ShelfPlacement>& out);

    // What the items have out just now that an egg's frame must ask the queries of this class
    // about, as bits of InTheWay: with a bit clear, the queries it names find nothing (a wall,
    // a broken shelf of that side, an extra basket, the big basket), so an egg need not ask
    // them. All bits by default. The answer may change only when the world's watched version
    // does (watch the kinds it looks at): eggs keep it until then.
    enum InTheWay : unsigned {
        walls = 1,
        broken_left = 2,
        broken_right = 4,
        extra_baskets = 8,
        big_basket_out = 16,
        everything = 31
    };
    virtual unsigned in_the_way(Game& game);

    // The special baskets.
    // An extra basket's box holds the point.
    virtual bool extra_basket_at(Game& game, double x, double y) = 0;
    // The big basket while it is out, or nullptr.
    virtual Instance* big_basket(Game& game) = 0;
    // The extra-basket part of a catching position's frame, before its own movement logic.
    virtual void basket_location_step(Game& game, BasketSpot& loc) = 0;
    // A flown egg is on its way to the basket (the basket lock holds).
    virtual bool egg_in_flight(Game& game) = 0;

    // The timed effects running now, at most `capacity` of them into `out`; returns how many.
    // None by default.
    virtual int running_effects(Game& game, RunningEffect* out, int capacity);
};

// Hooks that do nothing, for a game without special items.
ItemHooks& no_item_hooks();

// The hooks wired into this game, or ones that do nothing when none are. Eggs ask for them
// several times a frame, so this stays inline.
inline ItemHooks& item_hooks(Game& game) {
    if (ItemHooks* hooks = game.service<ItemHooks>()) return *hooks;
    return no_item_hooks();
}

}  // namespace eggfall
