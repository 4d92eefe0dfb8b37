// The shelf effects: freezing, blinking and the wave through the hens' generators, broken
// shelves that still carry eggs, walls that hold one shelf's eggs, and clouds, driven through
// the real frame loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/game_state.hpp"
#include "items/item.hpp"
#include "items/item_choice.hpp"
#include "items/left_broken_shelf.hpp"
#include "items/left_cloud.hpp"
#include "items/right_broken_shelf.hpp"
#include "items/right_cloud.hpp"
#include "items/shelf_effects.hpp"
#include "items/wall.hpp"
#include "platform/headless/recording_renderer.hpp"
#include "play/autoplayer.hpp"
#include "play/egg.hpp"
#include "play/egg_generator.hpp"
#include "play/hen.hpp"
#include "play/left_shelf.hpp"
#include "play/right_shelf.hpp"
#include "tests/items_room.hpp"

namespace eggfall {
namespace {

class ShelfEffects : public testing::ItemsRoom {
protected:
    std::string hen_look(int shelf) {
        std::string look;
        g.world().each<Hen>([&](Hen& h) {
            if (h.shelf == shelf) look = h.sprite->name;
        });
        return look;
    }
};

// A falling egg stops in mid-air and the hen lays nothing; a second freeze does not lengthen
// it; at the end the egg shows its plain look again and falls on to the ground.
TEST_F(ShelfEffects, FreezeHoldsAFallingEggInTheAirForTwoHundredFramesOnly) {
    quiet_hens();
    Egg* falling = egg_on(2, W() / 2 + 110);
    Egg* other = egg_on(3, W() / 2 + 250);
    ASSERT_TRUE(run_until([&] { return falling->y > H() / 2 + 60; }, 200))
        << "it falls off the end";
    const double hang_y = falling->y;

    on_shelf(2, freeze_shelf);
    EXPECT_TRUE(falling->frozen);
    EXPECT_EQ(falling->frame(), 2);
    EXPECT_FALSE(other->frozen) << "another shelf's egg";
    EXPECT_TRUE(generator(2)->frozen);
    g.frame();
    EXPECT_EQ(hen_look(2), "spr_hen_frozen");
    EXPECT_EQ(hen_look(3), "spr_hen");
    g.frames(99);
    EXPECT_EQ(falling->y, hang_y);
    // Caught again half-way through: the count goes on from where it stood.
    on_shelf(2, freeze_shelf);
    EXPECT_EQ(generator(2)->frozen_left, 100);
    // In the last 50 frames the shelf's eggs flicker between the frozen and the plain look.
    g.frames(60);
    std::set<int> looks;
    for (int i = 0; i < 6; ++i) {
        g.frame();
        looks.insert(falling->frame());
    }
    EXPECT_EQ(looks, (std::set<int>{0, 2}));
    EXPECT_EQ(falling->y, hang_y);
    ASSERT_TRUE(run_until([&] { return !generator(2)->frozen; }, 60));
    EXPECT_FALSE(falling->frozen);
    EXPECT_EQ(falling->frame(), 0);
    g.frame();
    EXPECT_EQ(hen_look(2), "spr_hen");
    const InstanceId id = falling->id();
    const int broken = g.gs().broken;
    ASSERT_TRUE(run_until([&] { return gone(id); }, 100));
    EXPECT_EQ(g.gs().broken, broken + 1) << "thawed, it falls on and breaks as usual";
}

// A frozen shelf shows it, not only its hen: ice is drawn over that shelf (and no other) for
// as long as the freeze lasts, fading over its last frames.
TEST_F(ShelfEffects, AFrozenShelfIsIcedOverWhileTheFreezeLasts) {
    quiet_hens();
    auto frost = [&] {
        RecordingRenderer r;
        g.game->draw(r);
        std::vector<RecordingRenderer::SpriteDraw> out;
        for (const auto& d : r.sprites)
            if (d.sprite == "spr_shelf_frost") out.push_back(d);
        return out;
    };
    EXPECT_TRUE(frost().empty());
    on_shelf(1, freeze_shelf);
    g.frame();
    auto ice = frost();
    ASSERT_EQ(ice.size(), 1u);
    Instance* shelf = normal_shelf_at(1);
    ASSERT_NE(shelf, nullptr);
    EXPECT_DOUBLE_EQ(ice[0].x, shelf->x);
    EXPECT_DOUBLE_EQ(ice[0].y, shelf->y);
    EXPECT_DOUBLE_EQ(ice[0].xscale, shelf->image_xscale) << "laid over the shelf as drawn";
    EXPECT_DOUBLE_EQ(ice[0].alpha, 1);
    g.frames(170);
    ice = frost();
    ASSERT_EQ(ice.size(), 1u);
    EXPECT_LT(ice[0].alpha, 1) << "fading as the freeze ends";
    ASSERT_TRUE(run_until([&] { return !generator(1)->frozen; }, 60));
    EXPECT_TRUE(frost().empty());
}

// Blinking: the shelf's eggs and the eggs its hen lays meanwhile blink, 10 frames shown and
// 10 hidden, until the generator ends it for all of them at once.
TEST_F(ShelfEffects, BlinkingTakesTheShelfsEggsAndEndsForAllAtOnce) {
    quiet_hens();
    // A wall keeps the egg on its shelf for as long as the blinking lasts.
    on_shelf(0, put_wall);
    Egg* e = egg_on(0, W() / 2 - 300);
    Egg* other = egg_on(1, W() / 2 - 300);
    on_shelf(0, start_blinking);
    EXPECT_TRUE(e->blink);
    EXPECT_FALSE(other->blink);
    ASSERT_TRUE(generator(0)->blink);
    std::vector<bool> seen;
    for (int i = 0; i < 40; ++i) {
        g.frame();
        seen.push_back(e->visible);
    }
    int flips = 0;
    for (size_t i = 1; i < seen.size(); ++i) flips += seen[i] != seen[i - 1];
    EXPECT_GE(flips, 3);
    EXPECT_LE(flips, 4);
    EXPECT_TRUE(other->visible);
    // An egg laid now blinks too.
    generator(0)->alarm(*g.game, 1);
    Egg* laid = nullptr;
    g.world().each<Egg>([&](Egg& x) { laid = &x; });
    ASSERT_NE(laid, e);
    EXPECT_TRUE(laid->blink);
    ASSERT_TRUE(run_until([&] { return !generator(0)->blink; }, 200));
    EXPECT_FALSE(e->blink);
    EXPECT_TRUE(e->visible);
    EXPECT_FALSE(laid->blink);
}

// The wave: the hen lays without pause for 150 frames; a second wave starts the count again.
TEST_F(ShelfEffects, WaveSetsTheHenLayingAndASecondWaveRestartsIt) {
    quiet_hens();
    on_shelf(3, start_wave);
    EggGenerator* gen = generator(3);
    EXPECT_TRUE(gen->wave_on);
    EXPECT_EQ(gen->wave_left, 150);
    g.frame();
    EXPECT_EQ(hen_look(3), "spr_hen_wave");
    g.frames(99);
    EXPECT_EQ(gen->wave_left, 50);
    on_shelf(3, start_wave);
    EXPECT_EQ(gen->wave_left, 150);
    int laid = 0;
    std::set<InstanceId> seen;
    g.world().each<Egg>([&](Egg& e) { seen.insert(e.id()); });
    for (int i = 0; i < 160; ++i) {
        g.frame();
        g.world().each<Egg>([&](Egg& e) {
            if (e.shelf == 3 && seen.insert(e.id()).second && gen->wave_on) {
                ++laid;
                EXPECT_EQ(e.frame(), 3) << "the wave look";
            }
        });
    }
    EXPECT_FALSE(gen->wave_on);
    EXPECT_EQ(hen_look(3), "spr_hen");
    // 150 frames at the level's spacing, whatever the burst pattern.
    EXPECT_GE(laid, 150 / g.gs().burst_spacing - 1);
    for (int id : {0, 1, 2}) EXPECT_FALSE(generator(id)->wave_on);
}

// Breaking the upper left shelf: a broken shelf stands in its place, carries the eggs on as
// the shelf did, and every egg of shelf 0 is a shelf-1 egg at once; a second break changes
// nothing else; 300 frames on, the shelf is back where it was.
TEST_F(ShelfEffects, BrokenUpperShelfCarriesItsEggsForTheLowerShelfAndComesBack) {
    quiet_hens();
    Instance* shelf = normal_shelf_at(0);
    const double sx = shelf->x, sy = shelf->y;
    Egg* rolling = egg_on(0, W() / 2 - 250);
    Egg* lower = egg_on(1, W() / 2 - 250);
    g.frame();
    on_shelf(0, break_shelf);
    EXPECT_EQ(normal_shelf_at(0), nullptr);
    auto* broken = g.world().first<LeftBrokenShelf>();
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->shelf, 0);
    EXPECT_EQ(broken->x, sx);
    EXPECT_EQ(broken->y, sy);
    EXPECT_EQ(broken->depth, 6);
    EXPECT_EQ(rolling->shelf, 1);
    EXPECT_EQ(lower->shelf, 1);

    // It rolls on along the broken shelf at the shelf's slope.
    const double x0 = rolling->x, y0 = rolling->y;
    g.frames(10);
    EXPECT_NEAR(rolling->x - x0, 10 * 1.5, 1e-9);
    EXPECT_NEAR(rolling->y - y0, 10 * 1.5 / 4, 1e-9);
    // An egg that comes onto the broken shelf later takes the lower id in its first frame
    // there.
    Egg* late = egg_on(0, W() / 2 - 300);
    g.frame();
    EXPECT_EQ(late->shelf, 1);

    // A second break: no new broken shelf, no longer break, only the ids.
    const int left = broken->alarms[0];
    Egg* fresh = egg_on(2, W() / 2 + 300);
    fresh->shelf = 0;  // an egg still counted for shelf 0
    on_shelf(0, break_shelf);
    EXPECT_EQ(g.world().count<LeftBrokenShelf>(), 1);
    EXPECT_EQ(broken->alarms[0], left);
    EXPECT_EQ(fresh->shelf, 1);

    const InstanceId bid = broken->id();
    ASSERT_TRUE(run_until([&] { return gone(bid); }, 300));
    Instance* back = normal_shelf_at(0);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->x, sx);
    EXPECT_EQ(back->y, sy);
    EXPECT_EQ(back->image_xscale, -1);
}

// The autoplayer's look-ahead follows an egg on a broken shelf as the egg moves: on a broken
// upper shelf it counts for the lower shelf and is caught at the lower position. With the
// arrival known well ahead, the autoplayer stands there in time and the egg is caught exactly
// in the first frame the prediction named.
TEST_F(ShelfEffects, AnEggOnABrokenShelfIsPredictedWhereAndWhenItIsCaught) {
    struct Case {
        int shelf;
        double from_middle;  // where the egg starts on its shelf, out from the middle
        int position;        // where it is caught
    };
    for (const Case c : {Case{0, -250, 1}, Case{1, -250, 1}, Case{2, 250, 3}, Case{3, 250, 3},
                         Case{0, -150, 1}, Case{3, 150, 3}}) {
        SCOPED_TRACE("shelf " + std::to_string(c.shelf) + " from " + std::to_string(c.from_middle));
        quiet_hens();
        g.world().destroy_all<Egg>();
        g.frame();
        // The basket waits on the other side, so it has to come for the egg.
        tap_target(c.position <= 1 ? 3 : 1);
        g.frames(30);
        if (!broken_shelf_at_id(c.shelf)) on_shelf(c.shelf, break_shelf);
        ASSERT_NE(broken_shelf_at_id(c.shelf), nullptr);
        Egg* e = egg_on(c.shelf, W() / 2 + c.from_middle);
        const InstanceId id = e->id();
        g.frame();  // it settles and takes its id on the broken shelf
        const auto arrivals = predict_arrivals(*g.game);
        const auto a = std::find_if(arrivals.begin(), arrivals.end(),
                                    [&](const EggArrival& x) { return x.egg == id; });
        ASSERT_NE(a, arrivals.end()) << "the egg is predicted while it rolls on the shelf";
        EXPECT_EQ(a->position, c.position);
        EXPECT_GT(a->enter, 20) << "known well before it is catchable";
        EXPECT_GE(a->leave, a->enter);

        g.game->autoplay = true;
        const int eggs = g.gs().caught, broken = g.gs().broken;
        g.frames(a->enter - 1);
        EXPECT_FALSE(gone(id)) << "not caught before its window";
        g.frame();
        EXPECT_TRUE(gone(id)) << "caught in the first frame of its window";
        EXPECT_EQ(g.gs().caught, eggs + 1);
        EXPECT_EQ(g.gs().broken, broken);
        g.game->autoplay = false;
    }
}

TEST_F(ShelfEffects, BreakingALowerShelfKeepsItsEggsIds) {
    quiet_hens();
    Egg* e = egg_on(3, W() / 2 + 250);
    on_shelf(3, break_shelf);
    auto* broken = g.world().first<RightBrokenShelf>();
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->shelf, 3);
    const double x0 = e->x;
    g.frames(20);
    EXPECT_EQ(e->shelf, 3);
    EXPECT_NEAR(x0 - e->x, 20 * 1.5, 1e-9) << "the broken right shelf carries it inward";
}

// A wall on the upper right shelf stands at the shelf's inner end + 3 and holds only eggs
// whose shelf id is 2, near the inner end; it blinks from 250 and is gone at 300, and the
// eggs roll on together.
TEST_F(ShelfEffects, WallHoldsOnlyItsShelfsEggsAtTheInnerEndUntilItGoes) {
    quiet_hens();
    Instance* shelf = normal_shelf_at(2);
    on_shelf(2, put_wall);
    auto* wall = g.world().first<Wall>();
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->x, shelf->x + 3);
    EXPECT_EQ(wall->y, shelf->y);
    EXPECT_EQ(wall->shelf, 2);
    EXPECT_EQ(wall->depth, -10);

    Egg* a = egg_on(2, W() / 2 + 160);
    Egg* b = egg_on(2, W() / 2 + 220);
    // An egg of another shelf falling through the wall (clear of the shelf) is not held.
    auto* stranger = plain(g.world().create<Egg>(shelf->x - 14, wall->y - 70));
    stranger->shelf = 0;
    const double sy = stranger->y;
    g.frames(12);
    EXPECT_GT(stranger->y, sy + 70) << "it fell past the wall";
    EXPECT_FALSE(stranger->held);
    g.frames(108);
    EXPECT_TRUE(a->held);
    EXPECT_TRUE(b->held);
    // Held near the inner end, not short of it.
    EXPECT_GT(a->x, shelf->x);
    EXPECT_LT(a->x, shelf->x + 35);
    EXPECT_NEAR(a->x, b->x, 3) << "the eggs gather at the wall";

    // Steady until frame 250, then blinking in turns of 3 frames.
    ASSERT_TRUE(run_until([&] { return wall->steady_left <= 0; }, 200));
    EXPECT_TRUE(wall->visible);
    std::vector<bool> seen;
    for (int i = 0; i < 12; ++i) {
        g.frame();
        seen.push_back(wall->visible);
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), false), 6);
    const InstanceId wid = wall->id();
    ASSERT_TRUE(run_until([&] { return gone(wid); }, 60));
    const double ax = a->x;
    g.frames(3);
    EXPECT_LT(a->x, ax) << "it rolls on once the wall is gone";
    EXPECT_FALSE(a->held);
}

TEST_F(ShelfEffects, EachWallCatchMakesANewWallButABrokenShelfGetsNone) {
    on_shelf(1, put_wall);
    on_shelf(1, put_wall);
    EXPECT_EQ(g.world().count<Wall>(), 2);
    on_shelf(0, break_shelf);
    on_shelf(0, put_wall);
    int on_zero = 0;
    g.world().each<Wall>([&](Wall& w) { on_zero += w.shelf == 0; });
    EXPECT_EQ(on_zero, 0);
}

// The clouds: at the shelf's end, or three along the shelf 100 and 200 pixels further out and
// 25 and 50 pixels higher, in front of eggs, shelves and basket, for 300 frames.
TEST_F(ShelfEffects, CloudsStandOnTheShelfSpotsInFrontAndGoAfterThreeHundredFrames) {
    struct Case {
        int shelf;
        void (*effect)(Game&);
        int clouds;
    };
    const Case cases[] = {{3, hide_whole_shelf, 3},
                          {0, hide_whole_shelf, 3},
                          {2, hide_shelf_end, 1},
                          {1, hide_shelf_end, 1}};
    for (const Case& c : cases) {
        g.world().destroy_all<LeftCloud>();
        g.world().destroy_all<RightCloud>();
        g.frame();
        Instance* shelf = normal_shelf_at(c.shelf);
        on_shelf(c.shelf, c.effect);
        std::vector<Instance*> clouds;
        if (c.shelf < 2) g.world().each<LeftCloud>([&](Instance& i) { clouds.push_back(&i); });
        else g.world().each<RightCloud>([&](Instance& i) { clouds.push_back(&i); });
        EXPECT_EQ(g.world().count<LeftCloud>() + g.world().count<RightCloud>(), c.clouds);
        ASSERT_EQ(static_cast<int>(clouds.size()), c.clouds) << "shelf " << c.shelf;
        const double out = c.shelf < 2 ? -1 : 1;
        for (int k = 0; k < c.clouds; ++k) {
            EXPECT_EQ(clouds[k]->x, shelf->x + out * 100 * k) << "shelf " << c.shelf;
            EXPECT_EQ(clouds[k]->y, shelf->y - 25 * k) << "shelf " << c.shelf;
            // In front of the eggs (5), the shelves (8) and the basket (10).
            EXPECT_LT(clouds[k]->depth, 5);
        }
    }
    ASSERT_FALSE(g.world().first<LeftCloud>() == nullptr);
    g.frames(299);
    EXPECT_TRUE(cloud_out(*g.game));
    g.frame();
    EXPECT_FALSE(cloud_out(*g.game));
}

TEST_F(ShelfEffects, RandomHideMakesOneCloudPerShelfAndNoneOnABrokenShelf) {
    for (int round = 0; round < 20; ++round) {
        g.world().destroy_all<LeftCloud>();
        g.world().destroy_all<RightCloud>();
        g.frame();
        on_shelf(0, hide_random_spots);
        int per_shelf[4] = {0, 0, 0, 0};
        auto count = [&](Instance& c, int upper, int lower) {
            Instance* up = normal_shelf_at(upper);
            Instance* low = normal_shelf_at(lower);
            for (int spot = 0; spot < 3; ++spot) {
                const double dx = (upper < 2 ? -100 : 100) * spot;
                if (c.x == up->x + dx && c.y == up->y - 25 * spot) ++per_shelf[upper];
                if (c.x == low->x + dx && c.y == low->y - 25 * spot) ++per_shelf[lower];
            }
        };
        g.world().each<LeftCloud>([&](Instance& c) { count(c, 0, 1); });
        g.world().each<RightCloud>([&](Instance& c) { count(c, 2, 3); });
        for (int s = 0; s < 4; ++s) EXPECT_EQ(per_shelf[s], 1) << "shelf " << s;
    }
    on_shelf(3, break_shelf);
    g.world().destroy_all<LeftCloud>();
    g.world().destroy_all<RightCloud>();
    g.frame();
    on_shelf(0, hide_random_spots);
    EXPECT_EQ(g.world().count<LeftCloud>(), 2);
    EXPECT_EQ(g.world().count<RightCloud>(), 1);
}

// While a cloud is out no new item hides a shelf; once the last cloud is gone they come again.
TEST_F(ShelfEffects, NoPoolItemHidesAShelfUntilTheLastCloudIsGone) {
    g.gs().level = 409;  // pool 2 6 16 21 22
    g.gs().caught = 50;
    on_shelf(0, hide_random_spots);
    auto hiding_kinds = [&] {
        int n = 0;
        for (int i = 0; i < 300; ++i) {
            const int k = draw_pool_kind(*g.game);
            n += k == item_hide_end || k == item_hide_shelf;
        }
        return n;
    };
    EXPECT_EQ(hiding_kinds(), 0);
    g.frames(299);
    EXPECT_EQ(hiding_kinds(), 0) << "the clouds are still out";
    g.frame();
    EXPECT_GT(hiding_kinds(), 60);
}

// Walls, broken shelves and clouds live exactly 300 frames; the broken shelf's shelf is back in
// the frame it goes.
TEST_F(ShelfEffects, TimedShelfObjectsLastThreeHundredFrames) {
    quiet_hens();  // no broken eggs end the level meanwhile
    struct Case {
        const char* what;
        int shelf;
        void (*effect)(Game&);
        bool (*out)(World&);
    };
    const Case cases[] = {
        {"wall", 2, put_wall, [](World& w) { return w.exists<Wall>(); }},
        {"broken shelf", 3, break_shelf, [](World& w) { return w.exists<RightBrokenShelf>(); }},
        {"broken shelf", 0, break_shelf, [](World& w) { return w.exists<LeftBrokenShelf>(); }},
        {"cloud", 1, hide_shelf_end, [](World& w) { return w.exists<LeftCloud>(); }},
        {"cloud", 2, hide_shelf_end, [](World& w) { return w.exists<RightCloud>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " on shelf " + std::to_string(c.shelf));
        on_shelf(c.shelf, c.effect);
        g.frames(299);
        EXPECT_TRUE(c.out(g.world()));
        g.frame();
        EXPECT_FALSE(c.out(g.world()));
        EXPECT_NE(normal_shelf_at(c.shelf), nullptr);
    }
}

}  // namespace
}  // namespace eggfall
