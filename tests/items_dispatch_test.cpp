// The dispatch of caught items and the effects that act on the game state and the baskets:
// coins, lives, time, multipliers, the losses with their show, the extra baskets, the big
// basket and the mixed speeds. Each catch goes through catch_command, the path of the script
// command `catch`: a fresh item with its value set, the egg's catch order, the save.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/game.hpp"
#include "items/big_basket.hpp"
#include "items/dropped_egg.hpp"
#include "items/egg_dropper.hpp"
#include "items/extra_basket.hpp"
#include "items/flown_egg.hpp"
#include "items/item.hpp"
#include "items/item_commands.hpp"
#include "items/item_dispatch.hpp"
#include "items/kicked_egg.hpp"
#include "items/left_cloud.hpp"
#include "items/loss_burst.hpp"
#include "items/mixed_speeds.hpp"
#include "items/right_broken_shelf.hpp"
#include "items/right_cloud.hpp"
#include "items/wall.hpp"
#include "meta/save_repair.hpp"
#include "play/basket.hpp"
#include "play/basket_spot.hpp"
#include "play/egg.hpp"
#include "play/egg_generator.hpp"
#include "play/leftward_chick.hpp"
#include "play/rightward_chick.hpp"
#include "play/side_pad.hpp"
#include "play/tap_target.hpp"
#include "tests/test_support.hpp"

namespace eggfall {
namespace {

using testing::HeadlessGame;

// Each test starts in the running "play" room with the hens' generators removed, sends a catch
// through the helper below, and then reads the game state, the world or the saved text. Nothing in
// the room advances unless a test runs a frame, so checks placed right after a catch see its
// immediate effects and checks after a frame see what the instances did next.
class Dispatch : public ::testing::Test {
protected:
    Dispatch() : g(21) {}
    void SetUp() override {
        // The generators do not all exist when the room opens, so the loop waits for the fourth,
        // for at most 400 frames. Destroying them earlier would miss those still to come, and
        // their eggs would disturb the counts.
        g.open("play");
        // Only the eggs a test makes itself: the hens' generators go once they are down.
        for (int i = 0; i < 400 && g.world().count<EggGenerator>() < 4; ++i) g.frame();
        ASSERT_EQ(g.world().count<EggGenerator>(), 4);
        g.world().destroy_all<EggGenerator>();
        g.frame();
    }
    // ASSERT_TRUE leaves only this helper, not the test that called it: a refused catch is
    // reported with its message, and the test then runs on to its own checks.
    void caught(int kind, int shelf = 0) {
        std::string err;
        ASSERT_TRUE(catch_command(*g.game, kind, shelf, err)) << err;
    }
    // Reads the stored file back instead of looking at the live state, so a comparison with it
    // proves that a save took place. A missing file is a non-fatal failure, because the fatal
    // macros cannot be used in a function that returns a value.
    SavedState saved() {
        const auto text = g.game->storage.read("Save.sav");
        EXPECT_TRUE(text.has_value()) << "nothing saved";
        return read_save_text(text.value_or("")).values;
    }
    // Finds the catching position by its number, which is also the number of its shelf, 0 to 3.
    // The result is null if no spot has that number.
    BasketSpot* location(int shelf) {
        BasketSpot* found = nullptr;
        g.world().each<BasketSpot>([&](BasketSpot& l) {
            if (l.spot == shelf) found = &l;
        });
        return found;
    }
    // Taps the tap target of the position (a frame runs, so not inside a walk of the world).
    void tap_target(int id) {
        double x = 0, y = 0;
        // The walk only copies the coordinates out and the tap comes after it. An id that no
        // target has would leave them at 0, 0.
        g.world().each<TapTarget>([&](TapTarget& t) {
            if (t.spot == id) x = t.x, y = t.y;
        });
        g.tap(x, y);
    }
    // An egg of the shelf falling through the point (x, y) in the next frame.
    Egg* egg_falling_at(int shelf, double x, double y) {
        // The egg starts 8 above the wanted point so that its next step down carries it through
        // the height where a basket is expected to take it.
        auto* e = g.world().create<Egg>(x, y - 8);
        e->shelf = shelf;
        e->alarms[0] = -1;
        e->alarms[2] = -1;
        return e;
    }
    // By id: a gone instance may already be freed.
    bool gone(InstanceId id) { return g.world().find_any(id) == nullptr; }
    double W() { return g.gs().VIEW_WIDTH; }
    double H() { return g.gs().VIEW_HEIGHT; }

    HeadlessGame g;
};

// ---- the kinds that change a counter
// -------------------------------------------------------------

struct CounterCase {
    const char* name;
    int kind;
    int eggs_before;
    // These are differences from the values before the catch, not totals: with coins at 10, a case
    // of 5 expects 15.
    int coins, life, time, eggs;  // changes, the catching egg's own count included
};

// What a failure message and the test list show of the case.
void PrintTo(const CounterCase& c, std::ostream* os) {
    *os << c.name << " (kind " << c.kind << ")";
}

class DispatchCounters : public Dispatch, public ::testing::WithParamInterface<CounterCase> {};

// The multiplier cases show that the factor applies to the catching egg and not to the count so
// far: from 7 eggs, x2 gives 7 + 2 = 9, not 14, and x9 gives 16.
TEST_P(DispatchCounters, TheItemChangesItsCounterAndTheEggCountsItself) {
    const CounterCase& c = GetParam();
    GameState& gs = g.gs();
    gs.caught = c.eggs_before;
    gs.coins = 10;
    gs.lives = 4;
    // The clock is read rather than set, so the check holds whatever time the level starts with.
    const int time = gs.time_left;
    caught(c.kind, 2);
    EXPECT_EQ(gs.coins, 10 + c.coins);
    EXPECT_EQ(gs.lives, 4 + c.life);
    EXPECT_EQ(gs.time_left, time + c.time);
    EXPECT_EQ(gs.caught, c.eggs_before + c.eggs);
    EXPECT_EQ(gs.catch_shelf, 2);
    // Saved at the catch, not at the end of the level.
    const SavedState s = saved();
    // The live values were checked just above, so equality here means that the save was written
    // after the item had changed them.
    EXPECT_EQ(s.coins, gs.coins);
    EXPECT_EQ(s.lives, gs.lives);
    EXPECT_EQ(g.world().count<Item>(), 0) << "the item goes after its dispatch";
}

// A loss takes at most what is there, and the catching egg is added afterwards. From 3, a loss of
// five takes 3 and leaves 0 + 1 = 1, a change of -2; from 12 it leaves 12 - 5 + 1 = 8, a change of
// -4. The starts at exactly 5 and 20 cover the edge where the loss empties the count.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DispatchCounters,
    ::testing::Values(CounterCase{"coins", item_coins, 0, 5, 0, 0, 1},
                      CounterCase{"life", item_life, 0, 0, 1, 0, 1},
                      CounterCase{"time", item_time, 0, 0, 0, 5 * F, 1},
                      CounterCase{"x2", item_x2, 7, 0, 0, 0, 2},
                      CounterCase{"x3", item_x3, 7, 0, 0, 0, 3},
                      CounterCase{"x9", item_x9, 7, 0, 0, 0, 9},
                      CounterCase{"x99", item_x99, 7, 0, 0, 0, 99},
                      // Losses see the count without the catching egg, then it adds itself.
                      CounterCase{"lose_five_from_3", item_lose_five, 3, 0, 0, 0, -3 + 1},
                      CounterCase{"lose_five_from_5", item_lose_five, 5, 0, 0, 0, -5 + 1},
                      CounterCase{"lose_five_from_12", item_lose_five, 12, 0, 0, 0, -5 + 1},
                      CounterCase{"lose_twenty_from_20", item_lose_twenty, 20, 0, 0, 0, -20 + 1},
                      CounterCase{"lose_twenty_from_25", item_lose_twenty, 25, 0, 0, 0, -20 + 1},
                      CounterCase{"lose_twenty_from_0", item_lose_twenty, 0, 0, 0, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the kinds that act on a shelf: effects and flights
// ------------------------------------------

struct ShelfCase {
    const char* name;
    int kind;
    int shelf;
    // What the item did, seen a frame after the catch.
    bool (*acted)(World& w, int shelf);
};

// The test library finds this overload through the namespace of its argument, so it has to stay in
// the same namespace as the case type.
void PrintTo(const ShelfCase& c, std::ostream* os) { *os << c.name << " on shelf " << c.shelf; }

// Adds 1 for each egg on the shelf that meets the condition. The condition is a plain function
// pointer, so a lambda passed here cannot capture anything.
int eggs_where(World& w, int shelf, bool (*pred)(const Egg&)) {
    int n = 0;
    w.each<Egg>([&](Egg& e) { n += e.shelf == shelf && pred(e); });
    return n;
}

class DispatchShelfKinds : public Dispatch, public ::testing::WithParamInterface<ShelfCase> {};

// Every case gets the same room of one egg and one generator per shelf, so the expected counts
// follow from it: an effect on one shelf finds 1 egg, an effect on all shelves finds 4.
TEST_P(DispatchShelfKinds, TheItemActsOnTheShelfOfTheCatch) {
    const ShelfCase& c = GetParam();
    // An egg far out on every shelf (kicks take only those) and a hen's laying for each.
    for (int shelf = 0; shelf < 4; ++shelf) {
        // Shelves 0 and 1 are on the left and 2 and 3 on the right; even numbers are the upper row
        // and odd ones the lower. Shelf 3, for example, gets x = W - 40 and y = H / 2 + 60.
        const double x = shelf < 2 ? 40 : W() - 40;
        auto* e = g.world().create<Egg>(x, H() / 2 - 60 + 120 * (shelf % 2));
        e->shelf = shelf;
        e->alarms[0] = -1;
        e->alarms[2] = -1;
        g.world().create<EggGenerator>(x, 100)->shelf = shelf;
    }
    // The condition must be false beforehand, or a case could pass on the room's setup alone
    // without its item doing anything.
    ASSERT_FALSE(c.acted(g.world(), c.shelf)) << c.name << " before the catch";
    caught(c.kind, c.shelf);
    g.frame();
    EXPECT_TRUE(c.acted(g.world(), c.shelf)) << c.name;
}

// The expected class depends on the side of the shelf: a catch on shelf 2 makes right-hand
// instances, one on shelf 1 left-hand ones. The random hiding is the exception, with two clouds
// expected on each side whatever the shelf.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DispatchShelfKinds,
    ::testing::Values(
        ShelfCase{"fly_shelf", item_fly_shelf, 1,
                  [](World& w, int) { return w.count<FlownEgg>() == 1; }},
        ShelfCase{"fly_all", item_fly_all, 2,
                  [](World& w, int) { return w.count<FlownEgg>() == 4; }},
        ShelfCase{"wall", item_wall, 3, [](World& w, int) { return w.count<Wall>() == 1; }},
        ShelfCase{"broken_shelf", item_broken_shelf, 2,
                  [](World& w, int) { return w.count<RightBrokenShelf>() == 1; }},
        ShelfCase{"frozen_shelf", item_frozen_shelf, 0,
                  [](World& w, int s) {
                      return eggs_where(w, s, [](const Egg& e) { return e.frozen; }) == 1;
                  }},
        ShelfCase{"blink", item_blink, 3,
                  [](World& w, int s) {
                      return eggs_where(w, s, [](const Egg& e) { return e.blink; }) == 1;
                  }},
        ShelfCase{"wave", item_wave, 1,
                  [](World& w, int s) {
                      bool on = false;
                      w.each<EggGenerator>(
                          [&](EggGenerator& gen) { on |= gen.shelf == s && gen.wave_on; });
                      return on;
                  }},
        ShelfCase{"kick_shelf", item_kick_shelf, 0,
                  [](World& w, int) { return w.count<KickedEgg>() == 1; }},
        ShelfCase{"hide_end", item_hide_end, 1,
                  [](World& w, int) { return w.count<LeftCloud>() == 1; }},
        ShelfCase{"hide_shelf", item_hide_shelf, 2,
                  [](World& w, int) { return w.count<RightCloud>() == 3; }},
        ShelfCase{
            "hide_random_spots", item_hide_random, 0,
            [](World& w, int) { return w.count<LeftCloud>() == 2 && w.count<RightCloud>() == 2; }},
        ShelfCase{"kick_all", item_kick_all, 3,
                  [](World& w, int) { return w.count<KickedEgg>() == 4; }}),
    [](const auto& info) { return std::string(info.param.name); });

// All kinds are caught one after another in the same room with no frame between, so each also has
// to work on top of what the earlier ones left behind. The coin kind shows the order: it adds 5 to
// the number set here, and a save made before the effect would lack those 5.
TEST_F(Dispatch, EveryKindSavesAfterItActs) {
    GameState& gs = g.gs();
    for (int kind = 0; kind < kItemKinds; ++kind) {
        gs.coins = 1000 + kind;  // a value only this catch can have written
        caught(kind, kind % 4);
        EXPECT_EQ(saved().coins, gs.coins) << "kind " << kind;
        EXPECT_EQ(gs.catch_shelf, kind % 4);
    }
}

TEST_F(Dispatch, ASurpriseItselfDoesNothingButSave) {
    GameState& gs = g.gs();
    gs.coins = 77;
    // This is a full copy, not a reference, so it keeps the old values while the dispatch works on
    // the live state.
    const GameState before = gs;
    Item* item = make_item(*g.game, item_surprise, 0, 0, true);
    // The dispatch is called directly, without the egg's part of a catch, which is why the egg
    // count must stay as it was.
    dispatch_item(*g.game, *item);
    EXPECT_EQ(gs.coins, before.coins);
    EXPECT_EQ(gs.caught, before.caught);
    EXPECT_EQ(gs.lives, before.lives);
    EXPECT_EQ(saved().coins, 77);
}

TEST_F(Dispatch, AnItemCaughtBeforeItsValueWasSetStillActs) {
    // An item made right over the basket (a kicked egg landing there) is caught at once.
    Item* item = make_item(*g.game, item_coins, 0, 0, true);
    const int coins = g.gs().coins;
    // This skips the command, which would have set the value first, so the 5 coins have to come
    // from the item even though its value was never filled in here.
    take_caught_item(*g.game, *item, 0);
    EXPECT_EQ(g.gs().coins, coins + 5);
}

// ---- the loss show -------------------------------------------------------------------------

TEST_F(Dispatch, ALossOfFiveShowsOneBurstAndThreeFallingEggsThatBecomeChicks) {
    Basket* basket = g.world().first<Basket>();
    // Ten eggs are enough for a full loss of five, so the show is not tested on a count that runs
    // out.
    g.gs().caught = 10;
    caught(item_lose_five);
    EXPECT_EQ(g.gs().loss_size, 5);
    ASSERT_EQ(g.world().count<LossBurst>(), 1);
    EXPECT_DOUBLE_EQ(g.world().first<LossBurst>()->x, basket->x);
    ASSERT_EQ(g.world().count<EggDropper>(), 1);
    std::vector<int> made_at;
    std::set<InstanceId> seen;
    for (int f = 1; f <= 40; ++f) {
        g.frame();
        g.world().each<DroppedEgg>([&](DroppedEgg& d) {
            // The insertion succeeds only the first time an id is met, so each egg is recorded
            // once, with the frame in which it first appeared, however long it goes on falling.
            if (seen.insert(d.id()).second) {
                made_at.push_back(f);
                EXPECT_EQ(d.depth, 11);
                EXPECT_TRUE(d.shelf >= 0 && d.shelf <= 3);
            }
        });
    }
    EXPECT_EQ(made_at, (std::vector<int>{1, 5, 10}));
    EXPECT_EQ(g.world().count<EggDropper>(), 0) << "the dropper goes after its last egg";
    EXPECT_EQ(g.world().count<LossBurst>(), 0) << "the burst has played out";
    // They fall 5 a frame to 60 above the bottom, where chicks run off; no egg is broken.
    g.frames(120);
    EXPECT_EQ(g.world().count<DroppedEgg>(), 0);
    // The side each chick runs to is left open, because the shelf of a dropped egg may be any of
    // the four; only the sum is fixed, one chick per egg.
    EXPECT_EQ(g.world().count<LeftwardChick>() + g.world().count<RightwardChick>(), 3);
    EXPECT_EQ(g.gs().broken, 0);
}

TEST_F(Dispatch, ALossOfTwentyShowsThreeBurstsSideBySideAndSevenEggs) {
    Basket* basket = g.world().first<Basket>();
    g.gs().caught = 30;
    caught(item_lose_twenty);
    std::vector<double> xs;
    g.world().each<LossBurst>([&](LossBurst& e) {
        xs.push_back(e.x - basket->x);
        EXPECT_DOUBLE_EQ(e.y, basket->y);
    });
    // Sorting makes the comparison independent of the order in which the world walks its
    // instances.
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<double>{-20, 0, 20}));
    // Ids are gathered over all the frames because the eggs come out one after another, and a
    // count at a single moment could miss those not yet made or already down.
    std::set<InstanceId> eggs;
    for (int f = 0; f < 40; ++f) {
        g.frame();
        g.world().each<DroppedEgg>([&](DroppedEgg& d) { eggs.insert(d.id()); });
    }
    EXPECT_EQ(eggs.size(), 7u);
}

TEST_F(Dispatch, TheBurstEndsOnItsTenthPicture) {
    LossBurst* e = g.world().create<LossBurst>(100, 100);
    const InstanceId e_id = e->id();
    int last = -1;
    for (int f = 0; f < 60 && !gone(e_id); ++f) {
        // The picture is noted before each step, so once the burst is gone this still holds the
        // last one it showed. Pictures count from 0, which makes the tenth number 9.
        last = e->frame();
        g.frame();
    }
    EXPECT_TRUE(gone(e_id));
    EXPECT_EQ(last, 9);
}

TEST_F(Dispatch, ALossDuringTheBigBasketStartsAtTheBigBasket) {
    caught(item_big_basket);
    BigBasket* big = g.world().first<BigBasket>();
    ASSERT_NE(big, nullptr);
    // The count is set after the big basket's catch, since that catch adds an egg of its own. The
    // ordinary basket does not exist at this point, so the show has to take its place from the big
    // one.
    g.gs().caught = 9;
    caught(item_lose_five);
    LossBurst* e = g.world().first<LossBurst>();
    ASSERT_NE(e, nullptr);
    EXPECT_DOUBLE_EQ(e->x, big->x);
    EXPECT_DOUBLE_EQ(e->y, big->y);
}

// ---- extra baskets -------------------------------------------------------------------------

TEST_F(Dispatch, ExtraBasketsStandUnderEveryShelfEndCatchAnythingAndLockTheBasket) {
    caught(item_extra_baskets);
    EXPECT_TRUE(g.gs().extra_baskets_out);
    // The flag is raised by the catch itself, while the four baskets and the lock are there only
    // once a frame has run.
    g.frame();
    ASSERT_EQ(g.world().count<ExtraBasket>(), 4);
    EXPECT_TRUE(g.gs().basket_locked);
    for (int shelf = 0; shelf < 4; ++shelf) {
        BasketSpot* loc = location(shelf);
        bool found = false;
        g.world().each<ExtraBasket>(
            [&](ExtraBasket& b) { found |= b.x == loc->x && b.y == loc->y + 5; });
        EXPECT_TRUE(found) << "no extra basket under shelf " << shelf;
    }
    // The basket stands in the middle; an egg of shelf 3 falls into the extra basket there.
    BasketSpot* loc3 = location(3);
    const int eggs = g.gs().caught;
    Egg* e = egg_falling_at(3, loc3->x, loc3->y);
    const InstanceId e_id = e->id();
    g.frame();
    EXPECT_TRUE(gone(e_id));
    EXPECT_EQ(g.gs().caught, eggs + 1);
    // A tap does not move the basket while they stand.
    Basket* basket = g.world().first<Basket>();
    const double bx = basket->x;
    tap_target(3);
    g.frame();
    EXPECT_DOUBLE_EQ(basket->x, bx);
}

TEST_F(Dispatch, ExtraBasketsShowFor140FramesBlinkAndGoAfter180) {
    caught(item_extra_baskets);
    g.frame();
    ExtraBasket* b = g.world().first<ExtraBasket>();
    ASSERT_NE(b, nullptr);
    const InstanceId b_id = b->id();
    // The count starts at 1 because the frame that made the baskets has already run.
    int frames = 1;
    bool steady = true, blinked = false;
    while (!gone(b_id) && frames < 400) {
        g.frame();
        ++frames;
        // The pointer may be dangling once the basket is gone, so the id is tested again after the
        // frame and before anything is read through it.
        if (gone(b_id)) break;
        // The two checks leave frames 140 to 142 open, where the change from steady to blinking
        // falls.
        if (frames < 140 && !b->visible) steady = false;
        if (frames > 142 && !b->visible) blinked = true;
    }
    EXPECT_TRUE(steady);
    EXPECT_TRUE(blinked);
    // 180 frames counted from the frame that made them.
    EXPECT_EQ(frames, 180);
    EXPECT_FALSE(g.gs().extra_baskets_out);
    EXPECT_EQ(g.world().count<ExtraBasket>(), 0);
    // The lock outlasts the baskets by one frame, so it can be checked as released only after this
    // step.
    g.frame();
    EXPECT_FALSE(g.gs().basket_locked);
    g.world().each<BasketSpot>([](BasketSpot& l) {
        EXPECT_EQ(l.extra_basket_left, 270);
        EXPECT_FALSE(l.extra_basket_made);
    });
    // Free again: a tap moves the basket.
    tap_target(3);
    g.frame();
    EXPECT_EQ(g.gs().basket_at, 3);
}

class DispatchSecondExtra : public Dispatch, public ::testing::WithParamInterface<int> {};

// 100 frames in the baskets still show steadily; 150 frames in they blink.
TEST_P(DispatchSecondExtra, ExtendsTheSameBasketsTo180FramesAndStopsTheBlinking) {
    caught(item_extra_baskets);
    g.frames(GetParam());
    std::set<InstanceId> first;
    g.world().each<ExtraBasket>([&](ExtraBasket& b) { first.insert(b.id()); });
    ASSERT_EQ(first.size(), 4u);
    // No frame runs between this catch and the checks below, so the baskets must be visible and
    // back at 140 steady frames at once.
    caught(item_extra_baskets);
    std::set<InstanceId> after;
    g.world().each<ExtraBasket>([&](ExtraBasket& b) {
        after.insert(b.id());
        EXPECT_TRUE(b.visible);
        EXPECT_EQ(b.steady_left, 140);
    });
    EXPECT_EQ(after, first) << "no new baskets";
    int frames = 0;
    bool steady = true;
    // Counting starts anew at the second catch. Without the extension, baskets 150 frames in would
    // last only about 30 more, and those 100 frames in about 80.
    while (g.world().count<ExtraBasket>() > 0 && frames < 400) {
        g.frame();
        ++frames;
        g.world().each<ExtraBasket>([&](ExtraBasket& b) {
            EXPECT_EQ(first.count(b.id()), 1u);
            if (frames < 140 && !b.visible) steady = false;
        });
    }
    EXPECT_TRUE(steady);
    EXPECT_EQ(frames, 180) << "180 frames from the second catch";
}

INSTANTIATE_TEST_SUITE_P(FramesIn, DispatchSecondExtra, ::testing::Values(100, 150));

// ---- big basket ----------------------------------------------------------------------------

TEST_F(Dispatch, TheBigBasketTakesTheRowOfTheBasketsPosition) {
    // Only the row matters: the even positions are both up at 20 below the middle of the screen,
    // the odd ones both down at 140 below it.
    const std::pair<int, double> cases[] = {{0, 20}, {1, 140}, {2, 20}, {3, 140}};
    for (const auto& [position, dy] : cases) {
        tap_target(position);
        g.frame();
        ASSERT_EQ(g.gs().basket_at, position);
        caught(item_big_basket);
        BigBasket* big = g.world().first<BigBasket>();
        ASSERT_NE(big, nullptr);
        EXPECT_DOUBLE_EQ(big->x, W() / 2);
        EXPECT_DOUBLE_EQ(big->y, H() / 2 + dy) << "from position " << position;
        EXPECT_EQ(big->depth, 6);
        EXPECT_EQ(g.world().count<Basket>(), 0);
        EXPECT_TRUE(g.gs().big_basket_out);
        // End it at once for the next position.
        big->frames_left = 0;
        // Two frames are enough for the big basket to end and the ordinary one to return, which
        // the next round needs before its tap.
        g.frames(2);
        ASSERT_EQ(g.world().count<BigBasket>(), 0);
        ASSERT_EQ(g.world().count<Basket>(), 1);
    }
}

TEST_F(Dispatch, TheBigBasketCatchesBothShelvesOfItsRowAndIsCoveredByItsPicture) {
    tap_target(1);
    g.frame();
    caught(item_big_basket);
    BigBasket* big = g.world().first<BigBasket>();
    ASSERT_NE(big, nullptr);
    const Box box = World::box_of(*big);
    // Shelves 1 and 3 are the left and right ends of the lower row, so one basket in the middle
    // has to reach both.
    for (int shelf : {1, 3}) {
        BasketSpot* loc = location(shelf);
        // Wide enough for both catching positions at its height.
        EXPECT_LT(box.left, loc->x - 32);
        EXPECT_GT(box.right, loc->x + 32);
        const int eggs = g.gs().caught;
        Egg* e = egg_falling_at(shelf, loc->x, loc->y);
        const InstanceId e_id = e->id();
        g.frame();
        EXPECT_TRUE(gone(e_id)) << "shelf " << shelf;
        EXPECT_EQ(g.gs().caught, eggs + 1);
    }
    // The upper row's eggs fall past it.
    BasketSpot* up = location(0);
    // This egg passes its own catching position in the same way as the two above, so the height
    // alone decides that it is not caught.
    Egg* e = egg_falling_at(0, up->x, up->y);
    const InstanceId e_id = e->id();
    g.frame();
    EXPECT_FALSE(gone(e_id));
}

// Here the count starts at 0 because no frame runs between the catch and the loop. The 300 frames
// of the basket's life and one more to be gone make 301. Frame 250 itself is left unchecked, as
// the blinking begins there.
TEST_F(Dispatch, TheBigBasketBlinksFrom250AndGivesTheBasketBackAtTheCentreAfter300) {
    tap_target(3);
    g.frame();
    caught(item_big_basket);
    BigBasket* big = g.world().first<BigBasket>();
    const InstanceId big_id = big->id();
    int frames = 0;
    bool steady = true, blinked = false;
    while (!gone(big_id) && frames < 400) {
        g.frame();
        ++frames;
        if (gone(big_id)) break;
        if (frames < 250 && !big->visible) steady = false;
        if (frames > 250 && !big->visible) blinked = true;
    }
    EXPECT_TRUE(steady);
    EXPECT_TRUE(blinked);
    EXPECT_EQ(frames, 301);
    EXPECT_FALSE(g.gs().big_basket_out);
    Basket* basket = g.world().first<Basket>();
    ASSERT_NE(basket, nullptr);
    EXPECT_DOUBLE_EQ(basket->x, W() / 2);
    EXPECT_DOUBLE_EQ(basket->y, H() / 2);
    // The position number goes back to 0 as well, although the basket had been at 3 before the
    // catch.
    EXPECT_EQ(g.gs().basket_at, 0);
}

TEST_F(Dispatch, AfterTheBigBasketAHeldSideZoneBringsTheBasketBackWithinAFrame) {
    double zx = 0, zy = 0;
    g.world().each<SidePad>([&](SidePad& z) {
        if (z.spot == 3) zx = z.x, zy = z.y;
    });
    // A press without a release keeps the zone held through the whole life of the big basket. That
    // hold is what brings the basket back to position 3 instead of leaving it at the centre as in
    // the test before.
    g.press(zx, zy);
    g.frame();
    ASSERT_EQ(g.gs().basket_at, 3);
    caught(item_big_basket);
    while (g.world().count<BigBasket>() > 0) g.frame();
    g.frame();
    Basket* basket = g.world().first<Basket>();
    ASSERT_NE(basket, nullptr);
    EXPECT_DOUBLE_EQ(basket->x, location(3)->x);
    EXPECT_EQ(g.gs().basket_at, 3);
}

// Only the height follows the tap. The basket stays at the middle column even for a position on
// the right, while the position number changes as it does for the ordinary basket.
TEST_F(Dispatch, TapsMoveTheBigBasketAlongTheMiddle) {
    caught(item_big_basket);
    BigBasket* big = g.world().first<BigBasket>();
    tap_target(3);
    g.frame();
    EXPECT_DOUBLE_EQ(big->x, W() / 2);
    // Where the basket itself would stand: 30 below the tap target, 10 below the position.
    EXPECT_DOUBLE_EQ(big->y, location(3)->y + 10);
    EXPECT_EQ(g.gs().basket_at, 3);
}

TEST_F(Dispatch, ASecondBigBasketCatchRestartsItsCountsAndShowsIt) {
    caught(item_big_basket);
    BigBasket* big = g.world().first<BigBasket>();
    // At 270 frames it is already blinking and has 30 of its 300 left, so both restarted counts
    // can be told apart from the old ones.
    g.frames(270);
    caught(item_big_basket);
    EXPECT_EQ(g.world().count<BigBasket>(), 1);
    // The same instance is reused, which is why the pointer taken before the second catch may
    // still be read below.
    EXPECT_EQ(g.world().first<BigBasket>(), big);
    EXPECT_TRUE(big->visible);
    EXPECT_EQ(big->steady_left, 250);
    EXPECT_EQ(big->frames_left, 300);
    g.frames(249);
    EXPECT_TRUE(big->visible) << "steady again for 250 frames";
}

// ---- mixed speeds ------------------------------------------------------------------------

TEST_F(Dispatch, MixedSpeedsGiveEachShelfItsOwnSpeedAndTheEggsTheirLook) {
    std::set<double> s0, s1, s2, s3;
    Egg* old = g.world().create<Egg>(10, 10);
    old->frozen = true;
    // The speeds are drawn anew at each catch. Comparing whole sets over 60 rounds checks both
    // directions: no speed outside a shelf's range appears, and each speed inside it turns up at
    // least once.
    for (int round = 0; round < 60; ++round) {
        caught(item_mixed_speeds);
        EXPECT_EQ(g.world().count<MixedSpeeds>(), 1) << "a second catch restarts it";
        EXPECT_TRUE(g.gs().mixed_speeds_on);
        // This egg existed before the catch and is frozen, yet it must take the look at once, with
        // no frame in between.
        EXPECT_EQ(old->frame(), 1);
        g.frame();
        const GameState& gs = g.gs();
        s0.insert(gs.speed0), s1.insert(gs.speed1), s2.insert(gs.speed2), s3.insert(gs.speed3);
    }
    EXPECT_EQ(s0, (std::set<double>{4, 5}));
    EXPECT_EQ(s1, (std::set<double>{1, 2, 3, 4}));
    EXPECT_EQ(s2, (std::set<double>{4, 5}));
    EXPECT_EQ(s3, (std::set<double>{2, 3, 4, 5}));
    // New eggs wear the look; an egg with an item still rolls at 3, one without at its shelf's.
    Egg* plain = g.world().create<Egg>(10, 10);
    plain->shelf = 1;
    EXPECT_EQ(plain->frame(), 1);
    EXPECT_DOUBLE_EQ(egg_roll_speed(*g.game, *plain), g.gs().speed1);
    // Carrying an item overrides the shelf's speed, so the same egg on the same shelf changes to 3
    // as soon as the flag is set.
    plain->has_item = true;
    EXPECT_DOUBLE_EQ(egg_roll_speed(*g.game, *plain), 3);
}

TEST_F(Dispatch, MixedSpeedsFlickerInTheirLast50FramesAndEndAfter500) {
    Egg* e = g.world().create<Egg>(10, 10);
    e->frozen = true;  // frozen eggs flicker too
    caught(item_mixed_speeds);
    MixedSpeeds* c = g.world().first<MixedSpeeds>();
    const InstanceId c_id = c->id();
    int frames = 0, flips = 0, last = e->frame();
    while (!gone(c_id) && frames < 600) {
        g.frame();
        ++frames;
        if (gone(c_id)) break;
        if (e->frame() != last) {
            ++flips;
            EXPECT_GT(frames, 449) << "flicker before the last 50 frames";
        }
        last = e->frame();
    }
    EXPECT_EQ(frames, 500);
    // One flip in each of the frames 450 to 499 makes 50. An even number of flips brings the look
    // back to 1, so the 0 checked below has to come from the ending itself and not from the last
    // flip.
    EXPECT_EQ(flips, 50);
    EXPECT_FALSE(g.gs().mixed_speeds_on);
    EXPECT_EQ(e->frame(), 0);
}

TEST_F(Dispatch, ASecondMixedSpeedCatchRestartsTheWholeCount) {
    caught(item_mixed_speeds);
    g.frames(470);  // flickering
    caught(item_mixed_speeds);
    // The instance is looked up after the second catch, so the test holds whether the catch renews
    // the old one or replaces it.
    MixedSpeeds* c = g.world().first<MixedSpeeds>();
    ASSERT_NE(c, nullptr);
    const InstanceId c_id = c->id();
    EXPECT_EQ(c->frames_left, 500);
    int frames = 0;
    while (!gone(c_id) && frames < 600) {
        g.frame();
        ++frames;
        // The value after ten frames shows that the count goes down by one each frame, from 500 to
        // 490.
        if (frames == 10) {
            EXPECT_EQ(c->frames_left, 490);
        }
    }
    EXPECT_EQ(frames, 500);
}

TEST_F(Dispatch, BadCatchCommandsChangeNothing) {
    std::string err;
    const int coins = g.gs().coins;
    // Each call has one bad argument and one good one, so the kind and the shelf are shown to be
    // checked separately, below their range as well as above it. A refused command must leave no
    // item behind.
    EXPECT_FALSE(catch_command(*g.game, 25, 0, err));
    EXPECT_FALSE(catch_command(*g.game, -1, 0, err));
    EXPECT_FALSE(catch_command(*g.game, 0, 4, err));
    EXPECT_FALSE(catch_command(*g.game, 0, -1, err));
    EXPECT_EQ(g.gs().coins, coins);
    EXPECT_EQ(g.world().count<Item>(), 0);
}

}  // namespace
}  // namespace eggfall
