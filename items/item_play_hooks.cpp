/*
 * Ties eggs to the special items riding on them, and tells the play room what caught items have
 * put in the way. An egg holds its item by id and kind: attach() makes the link, carry_item()
 * moves the item after the egg, and catch_item() or remove_item() ends the item with or without
 * its effect. Questions about walls, baskets and broken shelves are answered from the instances
 * now in the world. basket_location_step() runs the extra baskets from a flag shared through the
 * game state and a count kept by each spot.
 */
#include "items/item_play_hooks.hpp"

#include "core/game.hpp"
#include "items/big_basket.hpp"
#include "items/extra_basket.hpp"
#include "items/flights.hpp"
#include "items/item.hpp"
#include "items/item_dispatch.hpp"
#include "items/left_broken_shelf.hpp"
#include "items/right_broken_shelf.hpp"
#include "items/running_effects.hpp"
#include "items/shelf_effects.hpp"
#include "items/wall.hpp"
#include "play/basket_spot.hpp"
#include "play/egg.hpp"

namespace eggfall {

namespace {

constexpr double kRideAbove = 25;
// At most this many items are out before the pool rule holds back (the multiplier rule
// does not look).
constexpr int kPoolLimit = 3;
constexpr int kExtraRest = 270;

// The multipliers, weighted: x2 six times in fifteen, x3 five, x9 three, x99 once.
int draw_multiplier(Random& r) {
    static constexpr int kWeighted[15] = {item_x2, item_x2, item_x2, item_x2, item_x2,
                                          item_x2, item_x3, item_x3, item_x3, item_x3,
                                          item_x3, item_x9, item_x9, item_x9, item_x99};
    // Together with the one in thirty of attach_multiplier(), x2 comes to one egg in 75 and x99 to
    // one in 450.
    return kWeighted[r.below(15)];
}

// An attached item stays hidden while its egg is (it is revealed with it).
Item* attach(Game& game, Egg& egg) {
    // The new item brings a kind of its own, which is recorded in the egg below; a caller that
    // wants another kind has to change both.
    Item* item = create_pool_item(game, egg.x, egg.y - kRideAbove);
    item->visible = egg.visible;
    egg.has_item = true;
    egg.item = item->id();
    egg.item_kind = item->kind;
    return item;
}

// The item is looked up by id at each use and the result tested, because has_item alone does not
// prove that the item still exists.
class ItemPlayHooks : public ItemHooks {
public:
    void attach_multiplier(Game& game, Egg& egg) override {
        if (egg.has_item) return;
        // One in three, then one in ten: one egg in thirty.
        if (game.rng.below(3) != 0) return;
        if (game.rng.below(10) != 0) return;
        const int kind = draw_multiplier(game.rng);
        attach(game, egg)->set_kind(game, kind);
        // attach() recorded the kind the item was created with, so the egg's copy has to follow
        // set_kind().
        egg.item_kind = kind;
    }
    void attach_pool(Game& game, Egg& egg) override {
        // An egg landed from a kick has already been given the item it carried, if it had one, and
        // draws no new one.
        if (egg.from_kick || egg.has_item) return;
        // The draw comes before the count, so a full pool uses up the same random number as one
        // with room.
        if (game.rng.below(10) != 0) return;
        if (game.world.count<Item>() >= kPoolLimit) return;
        attach(game, egg);
    }
    void reveal_item(Game& game, Egg& egg) override {
        if (!egg.has_item) return;
        if (Item* item = game.world.find<Item>(egg.item)) item->visible = true;
    }
    void catch_item(Game& game, Egg& egg) override {
        if (!egg.has_item) return;
        if (Item* item = game.world.find<Item>(egg.item)) take_caught_item(game, *item, egg.shelf);
    }
    void remove_item(Game& game, Egg& egg) override {
        if (!egg.has_item) return;
        // Destroyed without going through the dispatch, so the item has no effect.
        if (Item* item = game.world.find<Item>(egg.item)) game.world.destroy(item);
    }
    void carry_item(Game& game, Egg& egg) override {
        if (!egg.has_item) return;
        Item* item = game.world.find<Item>(egg.item);
        if (!item) return;
        // Takes the picture showing now, not the item's kind field, so the egg's record follows an
        // item whose picture changes.
        egg.item_kind = item->frame();
        item->x = egg.x;
        item->y = egg.y - kRideAbove;
    }
    bool item_within(Game& game, double cx, double cy, double radius) override {
        return game.world.circle_meets<Item>(cx, cy, radius) != nullptr;
    }
    int wall_at(Game& game, double sx, double y1, double y2) override {
        return game.world.paths.plain ? wall_shelf_at(game, sx, y1, y2)
                                      : wall_shelf_at_gathered(game, sx, y1, y2);
    }
    int broken_shelf_under(Game& game, const Egg& egg, bool right_side, double dy) override {
        return broken_shelf_at(game, egg, right_side, dy);
    }
    bool broken_shelf_out(Game& game, bool right_side) override {
        return right_side ? game.world.exists<RightBrokenShelf>()
                          : game.world.exists<LeftBrokenShelf>();
    }
    int broken_shelf_near(Game& game, const Egg& egg, bool right_side, double dx,
                          double dy) override {
        // The hook takes dx before dy but broken_shelf_at() takes dy first, so the two change
        // places here.
        return broken_shelf_at(game, egg, right_side, dy, dx);
    }
    void broken_shelves_placed(Game& game, bool right_side,
                               std::vector<ShelfPlacement>& out) override {
        out.clear();
        if (right_side)
            game.world.each<RightBrokenShelf>(
                [&](RightBrokenShelf& b) { out.push_back(placement_of(b, b.shelf)); });
        else
            game.world.each<LeftBrokenShelf>(
                [&](LeftBrokenShelf& b) { out.push_back(placement_of(b, b.shelf)); });
    }
    bool extra_basket_at(Game& game, double x, double y) override {
        return game.world.at_point<ExtraBasket>(x, y) != nullptr;
    }
    // Null when no big basket is out; KickedEgg::alarm() relies on that to fall back to the egg's
    // own height.
    Instance* big_basket(Game& game) override { return game.world.first<BigBasket>(); }
    void basket_location_step(Game& game, BasketSpot& loc) override {
        GameState& gs = game.state;
        if (gs.extra_baskets_out && !loc.extra_basket_made) {
            game.world.create<ExtraBasket>(loc.x, loc.y + 5);
            gs.basket_locked = true;
            loc.extra_basket_made = true;
        }
        // Each spot counts for itself, from 270 down to 0 over 270 steps, beginning with the step
        // that makes its basket.
        if (gs.extra_baskets_out) --loc.extra_basket_left;
        if (loc.extra_basket_left <= 0) {
            // The first spot to reach 0 clears the baskets of all spots; the others see the flag
            // down at their next step and reset below.
            game.world.destroy_all<ExtraBasket>();
            if (!::eggfall::egg_in_flight(game)) gs.basket_locked = false;
            gs.extra_baskets_out = false;
        }
        // Without this reset the next extra baskets would find the spot marked as made and its
        // count used up, so none would appear and the effect would end at once.
        if (!gs.extra_baskets_out) {
            loc.extra_basket_left = kExtraRest;
            loc.extra_basket_made = false;
        }
    }
    // The qualified name reaches the free function; a plain call would find this method and
    // recurse without end.
    bool egg_in_flight(Game& game) override { return ::eggfall::egg_in_flight(game); }
    unsigned in_the_way(Game& game) override {
        // Every egg asks each frame; the answer changes only when one of these kinds comes,
        // goes, freezes or thaws.
        struct Known {
            // Keeps a watched version still at 0 from passing for a match before the answer has
            // been worked out once.
            bool made = false;
            std::uint64_t version = 0;
            unsigned way = 0;
        };
        World& w = game.world;
        Known& known = w.kept<Known>();
        if (!known.made || known.version != w.watched_version()) {
            w.watch<Wall>();
            w.watch<LeftBrokenShelf>();
            w.watch<RightBrokenShelf>();
            w.watch<ExtraBasket>();
            w.watch<BigBasket>();
            known.way = (w.exists<Wall>() ? walls : 0u) |
                        (w.exists<LeftBrokenShelf>() ? broken_left : 0u) |
                        (w.exists<RightBrokenShelf>() ? broken_right : 0u) |
                        (w.exists<ExtraBasket>() ? extra_baskets : 0u) |
                        (w.exists<BigBasket>() ? big_basket_out : 0u);
            known.version = w.watched_version();
            known.made = true;
        }
        return known.way;
    }
    int running_effects(Game& game, RunningEffect* out, int capacity) override {
        return list_running_effects(game, out, capacity);
    }
};

}  // namespace

ItemHooks& item_play_hooks() {
    static ItemPlayHooks hooks;
    return hooks;
}

}  // namespace eggfall
