#pragma once
// A special item: a small picture that rides 25 pixels above its carrier (an egg, a flown
// egg, a kicked egg) and acts when the carrier is caught. It has no movement of its own;
// the carrier places it every frame.
//
// How a carrier uses it:
//   - make one with create_pool_item() (kind drawn from the level's pool, hidden or shown as
//     the carrier says), or with make_item() when the kind is already known (a landing, a
//     flown egg's item);
//   - every frame, after its own movement, place it with ride_item();
//   - at its catch, hand it to dispatch_item() (items/item_dispatch.hpp) and destroy it;
//     an egg's own catch goes through take_caught_item(), which first resolves a surprise and
//     notes the shelf;
//   - when the carrier goes without being caught, destroy the item with it.

#include "core/instance.hpp"

namespace eggfall {

// The 25 kinds; the number is also the picture of the item strip.
enum ItemKind : int {
    item_coins = 0,
    item_life = 1,
    item_time = 2,
    item_extra_baskets = 3,
    item_fly_shelf = 4,
    item_fly_all = 5,
    item_wall = 6,
    item_mixed_speeds = 7,
    item_x2 = 8,
    item_x3 = 9,
    item_x9 = 10,
    item_x99 = 11,
    item_surprise = 12,
    item_broken_shelf = 13,
    item_frozen_shelf = 14,
    item_big_basket = 15,
    item_lose_five = 16,
    item_blink = 17,
    item_wave = 18,
    item_lose_twenty = 19,
    item_kick_shelf = 20,
    item_hide_end = 21,
    item_hide_shelf = 22,
    item_hide_random = 23,
    item_kick_all = 24,
};
inline constexpr int kItemKinds = 25;

// The value a kind acts with (coins, lives, frames of time, a multiplier, eggs lost); 0 for
// the kinds whose effect reads none.
double item_value(int kind);

class Item : public Instance {
    EGGFALL_KIND("item")
public:
    void create(Game& game) override;
    void alarm(Game& game, int slot) override;
    // Drawn where it rides, or, where items on eggs rolling close together would overlap,
    // lifted over the item ahead of it so both can be read. Only the picture moves.
    void draw(Game& game, Renderer& r) override;
    void fields(FieldVisitor& v) override;

    // Shows the picture of the kind and remembers it; kinds outside 0..24 become item_coins
    // (with a log line).
    void set_kind(Game& game, int k);
    // A surprise whose pictures are still cycling: it has not yet become a kind.
    bool surprise_running() const { return image_speed > 0; }
    // Resolves a surprise (cycling, or made so recently that it has not started) at once into
    // a kind of the level's surprise list and gives it that kind's value; does nothing to any
    // other item. A carrier that hands an item on
    // calls this first, so the item it passes is always one whole kind.
    void resolve_surprise(Game& game);

    // The kind (0..24): what the item does when caught.
    int kind = item_coins;
    // Set from the kind 10 frames after creation; what the effect reads.
    double value = 0;
};

// Creates an item at (x, y) with a kind drawn from the level's pool; its value follows 10
// frames later. The creator may set the kind and the visibility right after.
Item* create_pool_item(Game& game, double x, double y);
// Creates an item of a known kind at (x, y), shown or hidden.
Item* make_item(Game& game, int kind, double x, double y, bool shown);
// Places the item `above` pixels over its carrier at (x, y) (eggs and flown eggs 25, kicked
// eggs 55); returns false when the item has gone.
bool ride_item(Game& game, InstanceId item, double x, double y, double above = 25);

}  // namespace eggfall
