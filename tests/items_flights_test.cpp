// Flights and kicks: eggs taken off their shelves fly into the basket and count, or are kicked
// across onto the shelf of the same height; the basket lock they set never outlives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "data/item_tables.hpp"
#include "items/big_basket.hpp"
#include "items/flights.hpp"
#include "items/flown_egg.hpp"
#include "items/item.hpp"
#include "items/item_dispatch.hpp"
#include "items/kicked_egg.hpp"
#include "items/left_broken_shelf.hpp"
#include "items/shelf_effects.hpp"
#include "platform/headless/recording_renderer.hpp"
#include "play/basket.hpp"
#include "play/egg.hpp"
#include "tests/items_room.hpp"

namespace eggfall {
namespace {

class Flights : public testing::ItemsRoom {
protected:
    int whooshes() {
        int n = 0;
        for (const RecordedOp& op : g.hp.audio.take_ops())
            n += op.op == "play" && (op.name == "whoosh" || op.name == "sparkle");
        return n;
    }
    // Runs frames until no flown egg is left; the frames it took, or -1.
    int until_landed(int limit = 200) {
        for (int i = 0; i < limit; ++i) {
            if (!g.world().exists<FlownEgg>()) return i;
            g.frame();
        }
        return -1;
    }
    // An item the egg carries as the attach rules give one, its value already set.
    Item* carry(Egg* egg, int kind) {
        Item* item = give_item(*g.game, *egg, kind);
        item->value = item_value(kind);
        item->alarms[0] = -1;
        return item;
    }
    // Catches an item of `kind` on `shelf` as an egg's catch does.
    void catch_kind(int kind, int shelf) {
        Item* item = make_item(*g.game, kind, W() / 2, H() / 2, true);
        item->value = item_value(kind);
        item->alarms[0] = -1;
        take_caught_item(*g.game, *item, shelf);
    }
};

// Every egg of shelf 1, hidden at the hen, rolling, frozen, held or falling, flies in and counts;
// the eggs it came from are gone at once; the basket is locked until the frame after the last
// one is in, and eggs of other shelves stay.
TEST_F(Flights, FlyOneLineTakesEveryEggOfTheShelfIntoTheBasket) {
    quiet_hens();
    g.hp.audio.take_ops();
    Egg* hidden = lay(1);
    Egg* rolling = egg_on(1, W() / 2 - 250);
    Egg* frozen = egg_on(1, W() / 2 - 180);
    Egg* falling = egg_on(1, W() / 2 - 102);
    Egg* other = egg_on(3, W() / 2 + 300);
    g.frames(4);
    ASSERT_GT(falling->x, W() / 2 - 100) << "off the shelf's end";
    g.gs().catch_shelf = 1;
    freeze_shelf(*g.game);
    // One held at a wall of its shelf, too.
    put_wall(*g.game);
    Egg* held = egg_on(1, W() / 2 - 120);
    g.frame();
    ASSERT_TRUE(held->held);
    const std::vector<InstanceId> taken = {hidden->id(), rolling->id(), frozen->id(), falling->id(),
                                           held->id()};
    const int eggs = g.gs().caught;

    fly_one_shelf(*g.game);
    EXPECT_EQ(whooshes(), 1);
    EXPECT_TRUE(g.gs().basket_locked);
    std::vector<FlownEgg*> flown;
    g.world().each<FlownEgg>([&](FlownEgg& f) { flown.push_back(&f); });
    ASSERT_EQ(flown.size(), 5u);
    for (FlownEgg* f : flown) {
        EXPECT_EQ(f->side, -1);
        EXPECT_EQ(f->frame(), 2);
        EXPECT_EQ(f->depth, 0);
    }
    g.frame();
    for (InstanceId id : taken) EXPECT_TRUE(gone(id)) << "removed in its next frame";
    EXPECT_FALSE(gone(other->id()));

    // The lock holds while any flown egg is out, and goes the frame after the last lands.
    int frames = 0;
    while (g.world().exists<FlownEgg>() && frames < 100) {
        EXPECT_TRUE(g.gs().basket_locked);
        g.frame();
        ++frames;
    }
    EXPECT_LT(frames, 30) << "half a circle is about 21 frames";
    EXPECT_EQ(g.gs().caught, eggs + 5);
    EXPECT_TRUE(g.gs().basket_locked) << "until the frame after the last one is in";
    g.frame();
    EXPECT_FALSE(g.gs().basket_locked);
    EXPECT_EQ(g.gs().broken, 0);
}

// While eggs fly, taps do not move the basket; once they are in, they do again.
TEST_F(Flights, TapsDoNotMoveTheBasketWhileEggsFly) {
    quiet_hens();
    tap_target(2);
    Basket* basket = g.world().first<Basket>();
    const double bx = basket->x, by = basket->y;
    egg_on(0, W() / 2 - 250);
    egg_on(3, W() / 2 + 250);
    fly_all_shelves(*g.game);
    g.frame();
    tap_target(1);
    EXPECT_EQ(basket->x, bx);
    EXPECT_EQ(basket->y, by);
    EXPECT_EQ(g.gs().basket_at, 2);
    ASSERT_GE(until_landed(), 0);
    g.frame();
    tap_target(1);
    EXPECT_EQ(g.gs().basket_at, 1);
    EXPECT_NE(basket->y, by);
}

TEST_F(Flights, FlightWithNoEggPlaysItsSoundAndLocksNothing) {
    quiet_hens();
    g.world().destroy_all<Egg>();
    g.frame();
    g.hp.audio.take_ops();
    fly_all_shelves(*g.game);
    EXPECT_EQ(whooshes(), 1);
    EXPECT_FALSE(g.gs().basket_locked);
    EXPECT_FALSE(g.world().exists<FlownEgg>());
    // With sound off it is silent.
    g.gs().sound_off = 1;
    fly_one_shelf(*g.game);
    kick_all_shelves(*g.game);
    EXPECT_EQ(whooshes(), 0);
}

// The pictures of the flown eggs: one shelf's flight 2 from the left and 0 from the right,
// all shelves' 3 and 1.
TEST_F(Flights, FlownEggsShowThePictureOfTheirFlightAndSide) {
    quiet_hens();
    struct Case {
        void (*flight)(Game&);
        int shelf;
        int dir;
        int picture;
    };
    const Case cases[] = {{fly_one_shelf, 0, -1, 2},
                          {fly_one_shelf, 3, 1, 0},
                          {fly_all_shelves, 1, -1, 3},
                          {fly_all_shelves, 2, 1, 1}};
    for (const Case& c : cases) {
        g.world().destroy_all<Egg>();
        g.frame();
        egg_on(c.shelf, c.shelf < 2 ? W() / 2 - 200 : W() / 2 + 200);
        g.gs().catch_shelf = c.shelf;
        c.flight(*g.game);
        FlownEgg* f = g.world().first<FlownEgg>();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->side, c.dir);
        EXPECT_EQ(f->frame(), c.picture);
        ASSERT_GE(until_landed(), 0);
    }
}

// A flown egg's item acts when it reaches the basket, on the shelf of the last item an egg
// caught, not on the shelf it flew from.
TEST_F(Flights, FlownItemsActAtTheBasketOnTheShelfOfTheLastCatch) {
    quiet_hens();
    Egg* coins = egg_on(0, W() / 2 - 250);
    carry(coins, item_coins);
    Egg* freeze = egg_on(0, W() / 2 - 300);
    carry(freeze, item_frozen_shelf);
    Egg* on3 = egg_on(3, W() / 2 + 300);
    // The last catch by an egg was on shelf 3; the flight itself is caught on shelf 0.
    g.gs().catch_shelf = 3;
    const int before = g.gs().coins;
    fly_all_shelves(*g.game);
    EXPECT_EQ(g.gs().coins, before) << "nothing acts before the basket";
    g.frame();
    EXPECT_EQ(g.world().count<Item>(), 2) << "the flown eggs carry their items";
    ASSERT_GE(until_landed(), 0);
    EXPECT_EQ(g.gs().coins, before + 5);
    EXPECT_TRUE(generator(3)->frozen);
    EXPECT_FALSE(generator(0)->frozen);
    EXPECT_EQ(g.gs().catch_shelf, 3);
    EXPECT_EQ(g.world().count<Item>(), 0);
    (void)on3;
}

// Mend: a flown egg whose basket is replaced on the way (the big basket comes, or goes) still
// arrives at the basket that is out then, so the lock is released. Kept to its first circle,
// it would turn for ever and hold the basket for the rest of the level.
TEST_F(Flights, FlownEggArrivesWhenItsBasketIsReplacedOnTheWay) {
    quiet_hens();
    for (bool big_comes : {true, false}) {
        SCOPED_TRACE(big_comes ? "the big basket comes" : "the big basket goes");
        tap_target(1);
        if (!big_comes) {
            catch_kind(item_big_basket, 1);
            g.frame();
            tap_target(3);
            ASSERT_TRUE(g.world().exists<BigBasket>());
        }
        egg_on(2, W() / 2 + 300);
        egg_on(0, W() / 2 - 280);
        const int eggs = g.gs().caught;
        fly_all_shelves(*g.game);
        g.frames(8);
        if (big_comes) {
            catch_kind(item_big_basket, 1);
            EXPECT_FALSE(g.world().exists<Basket>());
        } else {
            g.world().first<BigBasket>()->frames_left = 1;
            g.frames(2);
            EXPECT_FALSE(g.world().exists<BigBasket>());
        }
        ASSERT_GE(until_landed(120), 0) << "the flown eggs arrive";
        EXPECT_EQ(g.gs().caught, eggs + 2);
        g.frame();
        EXPECT_FALSE(g.gs().basket_locked);
        g.world().destroy_all<BigBasket>();
        if (!g.world().exists<Basket>()) g.world().create<Basket>(0, 0);
        g.gs().big_basket_out = false;
        g.frame();
    }
}

// Mend: a surprise still cycling when its egg is flown hands on the picture it shows then, a
// whole kind that takes its value and acts at the basket.
// A surprise still cycling when its egg is flown or kicked is resolved through the level's own
// surprise list as it is handed on, whatever picture it shows at that moment: on level 100
// (list 0-11) it never becomes a broken shelf, a loss of 20 or a kick of every shelf.
TEST_F(Flights, CyclingSurpriseHandedOnResolvesThroughTheLevelsList) {
    quiet_hens();
    struct Case {
        int level;
        double picture;
        bool kick;
    };
    // Pictures as the strip numbers them; the next frame moves a quarter on.
    const Case cases[] = {{100, 13.25, false}, {100, 19, false},  {100, 24, true},
                          {100, 12, true},     {100, 0.5, false}, {300, 23, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", picture " + std::to_string(c.picture));
        g.gs().level = c.level;
        Egg* e = egg_on(2, W() / 2 + 250);
        Item* item = give_item(*g.game, *e, item_surprise);
        g.frames(10);
        ASSERT_TRUE(item->surprise_running());
        item->image_index = c.picture;
        g.frame();
        g.gs().catch_shelf = 2;
        if (c.kick) kick_one_shelf(*g.game);
        else fly_one_shelf(*g.game);
        double kind = -1;
        g.world().each<FlownEgg>([&](FlownEgg& f) { kind = f.item_kind; });
        g.world().each<KickedEgg>([&](KickedEgg& k) { kind = k.item_kind; });
        const std::span<const int> list = surprise_list(c.level);
        EXPECT_EQ(kind, std::floor(kind)) << "a whole kind";
        EXPECT_NE(std::find(list.begin(), list.end(), static_cast<int>(kind)), list.end())
            << "kind " << kind << " is not in the level's list";
        // Clear the room for the next case.
        g.frames(2);
        g.world().destroy_all<FlownEgg>();
        g.world().destroy_all<KickedEgg>();
        g.world().destroy_all<Item>();
        g.world().destroy_all<Egg>();
        g.frame();
    }
}

// item_kick_shelf on shelf 2 kicks only the eggs beyond 200 pixels from the middle; they land on
// shelf 0 as eggs from a kick and roll on toward the middle. The basket stays free.
TEST_F(Flights, KickLineSendsTheFarEggsAcrossToTheShelfOfTheSameHeight) {
    quiet_hens();
    g.hp.audio.take_ops();
    Egg* far = egg_on(2, W() / 2 + 320);
    Egg* near = egg_on(2, W() / 2 + 190);
    Egg* other = egg_on(3, W() / 2 + 320);
    const InstanceId far_id = far->id();
    g.gs().catch_shelf = 2;
    kick_one_shelf(*g.game);
    EXPECT_EQ(whooshes(), 1);
    EXPECT_FALSE(g.gs().basket_locked) << "kicks keep the basket free";
    ASSERT_EQ(g.world().count<KickedEgg>(), 1);
    KickedEgg* k = g.world().first<KickedEgg>();
    EXPECT_EQ(k->side, 1);
    EXPECT_EQ(k->from_shelf, 2);
    EXPECT_EQ(k->frame(), 0);
    g.frame();
    EXPECT_TRUE(gone(far_id));
    EXPECT_FALSE(near->taken);
    EXPECT_FALSE(other->taken);

    std::vector<InstanceId> before;
    g.world().each<Egg>([&](Egg& e) { before.push_back(e.id()); });
    ASSERT_TRUE(run_until([&] { return !g.world().exists<KickedEgg>(); }, 200)) << "it lands";
    Egg* landed = nullptr;
    g.world().each<Egg>([&](Egg& e) {
        if (std::find(before.begin(), before.end(), e.id()) == before.end()) landed = &e;
    });
    ASSERT_NE(landed, nullptr);
    EXPECT_EQ(landed->shelf, 0);
    EXPECT_TRUE(landed->from_kick);
    EXPECT_LT(landed->x, W() / 2 - 150) << "on the far part of the left shelf";
    EXPECT_NEAR(landed->y, shelf_top(0, landed->x) - 12, 20);
    const double lx = landed->x;
    g.frames(20);
    EXPECT_GT(landed->x, lx) << "it rolls toward the middle";
    EXPECT_EQ(landed->shelf, 0);
}

// An egg still hidden at its hen is as far out as an egg can be: its arc spans the whole
// screen, and it lands by the other lower hen.
TEST_F(Flights, KickedEggFromTheHenLandsByTheHenAcross) {
    quiet_hens();
    lay(3);
    g.gs().catch_shelf = 3;
    kick_one_shelf(*g.game);
    ASSERT_EQ(g.world().count<KickedEgg>(), 1);
    ASSERT_TRUE(run_until([&] { return !g.world().exists<KickedEgg>(); }, 400)) << "it lands";
    Egg* landed = nullptr;
    g.world().each<Egg>([&](Egg& e) { landed = &e; });
    ASSERT_NE(landed, nullptr);
    EXPECT_TRUE(landed->from_kick);
    EXPECT_EQ(landed->shelf, 1);
    EXPECT_LT(landed->x, 60);
    const double lx = landed->x;
    g.frames(30);
    EXPECT_GT(landed->x, lx) << "it rolls toward the middle";
}

// item_kick_all takes the eggs beyond 150 pixels on every shelf; shelf 1 lands on shelf 3 and
// shelf 3 on shelf 1, even where the arc crosses the other height's shelf.
TEST_F(Flights, KickAllSendsEveryFarEggToItsShelfAcross) {
    quiet_hens();
    const int across[4] = {2, 3, 0, 1};
    for (int shelf = 0; shelf < 4; ++shelf) {
        egg_on(shelf, shelf < 2 ? W() / 2 - 160 : W() / 2 + 160);
        egg_on(shelf, shelf < 2 ? W() / 2 - 140 : W() / 2 + 140);
    }
    kick_all_shelves(*g.game);
    ASSERT_EQ(g.world().count<KickedEgg>(), 4);
    std::vector<int> from;
    g.world().each<KickedEgg>([&](KickedEgg& k) {
        from.push_back(k.from_shelf);
        EXPECT_EQ(k.frame(), k.from_shelf < 2 ? 1 : 0);
    });
    g.frame();
    std::vector<InstanceId> before;
    g.world().each<Egg>([&](Egg& e) { before.push_back(e.id()); });
    EXPECT_EQ(before.size(), 4u) << "the near eggs stay";
    int landed[4] = {0, 0, 0, 0};
    for (int i = 0; i < 300 && g.world().exists<KickedEgg>(); ++i) {
        g.frame();
        g.world().each<Egg>([&](Egg& e) {
            if (e.from_kick && std::find(before.begin(), before.end(), e.id()) == before.end()) {
                ++landed[e.shelf];
                before.push_back(e.id());
            }
        });
    }
    EXPECT_FALSE(g.world().exists<KickedEgg>());
    for (int s : from) EXPECT_EQ(landed[across[s]], 1) << "from shelf " << s;
}

// A kick toward a broken shelf circles until the shelf is back, then lands on it.
TEST_F(Flights, KickTowardABrokenShelfCirclesUntilTheShelfIsBack) {
    quiet_hens();
    egg_on(3, W() / 2 + 300);
    on_shelf(1, break_shelf);
    g.gs().catch_shelf = 3;
    kick_one_shelf(*g.game);
    KickedEgg* k = g.world().first<KickedEgg>();
    ASSERT_NE(k, nullptr);
    const InstanceId kid = k->id();
    int frames = 0;
    while (!gone(kid) && frames < 700) {
        g.frame();
        ++frames;
        if (!gone(kid) && g.world().exists<LeftBrokenShelf>()) {
            EXPECT_EQ(normal_shelf_at(1), nullptr);
        }
    }
    ASSERT_TRUE(gone(kid));
    EXPECT_GT(frames, 290) << "not before the shelf is back";
    bool landed = false;
    g.world().each<Egg>([&](Egg& e) { landed |= e.from_kick && e.shelf == 1; });
    EXPECT_TRUE(landed);
}

// With an upper shelf broken its eggs belong to the lower shelf, and a kick of every shelf sends
// such an egg, 151 to 157 pixels out, on a circle that meets the far lower shelf's height only
// past that shelf's inner end. Once it has gone a full turn round without landing while its
// landing shelf is whole, it lands on the shelf of the far side its feet meet next, and rolls on
// from there: it never circles for the rest of the level.
TEST_F(Flights, KickedEggThatMissesItsShelfLandsOnTheOtherShelfOfThatSideAfterOneTurn) {
    quiet_hens();
    struct Case {
        bool from_left;
        double out;
        double basket_y;
    };
    const Case cases[] = {{true, 151, 240},  {true, 154, 240},  {true, 157, 240},
                          {false, 151, 240}, {false, 154, 240}, {false, 157, 240}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from_left ? "left" : "right") + ", " + std::to_string(c.out) +
                     " out, basket at " + std::to_string(c.basket_y));
        const int upper = c.from_left ? 0 : 2;
        on_shelf(upper, break_shelf);
        Egg* e = egg_on(upper, c.from_left ? W() / 2 - c.out : W() / 2 + c.out);
        e->shelf = upper + 1;
        g.world().first<Basket>()->y = c.basket_y;
        kick_all_shelves(*g.game);
        KickedEgg* k = g.world().first<KickedEgg>();
        ASSERT_NE(k, nullptr);
        ASSERT_EQ(k->from_shelf, upper + 1);
        const InstanceId kid = k->id();
        // A full turn is 2 pi / 0.06, about 105 frames; the broken shelf is back at 300.
        int frames = 0;
        while (!gone(kid) && frames < 280) {
            g.frame();
            ++frames;
        }
        ASSERT_TRUE(gone(kid)) << "still circling after " << frames << " frames";
        EXPECT_GT(frames, 2 * std::numbers::pi / 0.06) << "not before a whole turn";
        Egg* landed = nullptr;
        g.world().each<Egg>([&](Egg& x) {
            if (x.from_kick) landed = &x;
        });
        ASSERT_NE(landed, nullptr);
        const bool lands_right = c.from_left;
        EXPECT_EQ(landed->shelf, lands_right ? 2 : 0) << "on the upper shelf across";
        EXPECT_EQ(landed->x > W() / 2, lands_right);
        const double lx = landed->x;
        g.frames(5);
        EXPECT_EQ(landed->x < lx, lands_right) << "it rolls toward the middle";
        // Clear the room and mend the shelf for the next case.
        g.world().destroy_all<Egg>();
        ASSERT_TRUE(run_until([&] { return normal_shelf_at(upper) != nullptr; }, 400));
        g.frame();
    }
}

// Should a second turn meet no shelf of that side either (here the upper shelf across is taken
// away), the egg drops where it is as an egg of its landing shelf and falls: the level goes on.
TEST_F(Flights, KickedEggThatMeetsNoShelfAtAllDropsAfterTwoTurns) {
    quiet_hens();
    on_shelf(0, break_shelf);
    Egg* e = egg_on(0, W() / 2 - 151);
    e->shelf = 1;
    g.world().first<Basket>()->y = 240;
    g.world().destroy(normal_shelf_at(2));
    kick_all_shelves(*g.game);
    KickedEgg* k = g.world().first<KickedEgg>();
    ASSERT_NE(k, nullptr);
    const InstanceId kid = k->id();
    int frames = 0;
    while (!gone(kid) && frames < 400) {
        g.frame();
        ++frames;
    }
    ASSERT_TRUE(gone(kid));
    EXPECT_GT(frames, 4 * std::numbers::pi / 0.06);
    Egg* dropped = nullptr;
    g.world().each<Egg>([&](Egg& x) {
        if (x.from_kick) dropped = &x;
    });
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(dropped->shelf, 3);
    const int broken = g.gs().broken;
    ASSERT_TRUE(run_until([&] { return g.gs().broken > broken; }, 200)) << "it falls and breaks";
}

// A kicked egg and its item fly high over the screen, behind the counters: the counters are
// drawn after them, so they stay readable.
TEST_F(Flights, KickedEggsFlyBehindTheCounters) {
    quiet_hens();
    Egg* e = egg_on(2, W() / 2 + 300);
    carry(e, item_coins);
    g.gs().catch_shelf = 2;
    kick_one_shelf(*g.game);
    g.frames(3);
    ASSERT_TRUE(g.world().exists<KickedEgg>());
    RecordingRenderer r;
    g.game->draw(r);
    auto last_of = [&](const std::string& name) {
        int at = -1;
        for (size_t i = 0; i < r.sprites.size(); ++i)
            if (r.sprites[i].sprite == name) at = static_cast<int>(i);
        return at;
    };
    auto first_of = [&](const std::string& name) {
        for (size_t i = 0; i < r.sprites.size(); ++i)
            if (r.sprites[i].sprite == name) return static_cast<int>(i);
        return -1;
    };
    const int kicked = last_of("spr_kicked_egg"), item = last_of("spr_item");
    ASSERT_GE(kicked, 0);
    ASSERT_GE(item, 0);
    for (const char* counter : {"spr_break_counter", "spr_level_clock", "spr_target_bar",
                                "spr_coin_counter", "spr_heart", "spr_level_number"}) {
        const int at = first_of(counter);
        ASSERT_GE(at, 0) << counter;
        EXPECT_GT(at, kicked) << counter << " behind the kicked egg";
        EXPECT_GT(at, item) << counter << " behind its item";
    }
}

// A kicked egg with an item_x9 lands as an egg carrying item_x9, whose value comes 10 frames on.
TEST_F(Flights, KickedItemLandsWithTheNewEgg) {
    quiet_hens();
    Egg* e = egg_on(0, W() / 2 - 300);
    carry(e, item_x9);
    g.gs().catch_shelf = 0;
    kick_one_shelf(*g.game);
    KickedEgg* k = g.world().first<KickedEgg>();
    ASSERT_NE(k, nullptr);
    EXPECT_TRUE(k->has_item);
    EXPECT_EQ(k->item_kind, item_x9);
    g.frames(2);
    Item* riding = g.world().find<Item>(k->item);
    ASSERT_NE(riding, nullptr);
    EXPECT_NEAR(riding->y, k->y - 55, 1e-9);
    ASSERT_TRUE(run_until([&] { return !g.world().exists<KickedEgg>(); }, 200));
    Egg* landed = nullptr;
    g.world().each<Egg>([&](Egg& x) {
        if (x.from_kick) landed = &x;
    });
    ASSERT_NE(landed, nullptr);
    EXPECT_EQ(landed->shelf, 2);
    EXPECT_TRUE(landed->has_item);
    Item* item = g.world().find<Item>(landed->item);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->kind, item_x9);
    EXPECT_EQ(g.world().count<Item>(), 1) << "the kicked egg's own item went with it";
    EXPECT_EQ(item->value, 0);
    g.frames(10);
    EXPECT_EQ(item->value, 9);
}

}  // namespace
}  // namespace eggfall
