// Eggs: how they roll, fall, are caught or break, the chicks of broken eggs, and the frozen,
// blinking and taken eggs, driven through the real frame loop.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "play/basket.hpp"
#include "play/egg.hpp"
#include "play/egg_generator.hpp"
#include "play/item_hooks.hpp"
#include "play/leftward_chick.hpp"
#include "play/level_setup.hpp"
#include "play/rightward_chick.hpp"
#include "play/side_pad.hpp"
#include "play/tap_target.hpp"
#include "tests/test_support.hpp"

namespace eggfall {
namespace {

using testing::HeadlessGame;

class PlayEgg : public ::testing::Test {
protected:
    explicit PlayEgg(double display_w = 1280, double display_h = 720)
        : g(1, HeadlessPlatform::AdsMode::scripted, display_w, display_h) {}

    void SetUp() override { g.open("play"); }

    bool run_until(const std::function<bool()>& pred, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (pred()) return true;
            g.frame();
        }
        return pred();
    }
    // The hens are down; with `quiet` their generators are taken away so that only the
    // eggs a test lays itself are in play.
    void hens_down(bool quiet) {
        ASSERT_TRUE(run_until([&] { return g.world().count<EggGenerator>() == 4; }, 400));
        for (int id = 0; id < 4; ++id) {
            g.world().each<EggGenerator>([&](EggGenerator& e) {
                if (e.shelf == id) gen_at[id] = {e.x, e.y};
            });
        }
        if (quiet) g.world().destroy_all<EggGenerator>();
        g.frame();
    }
    // Lays an egg as a hen's generator does: at the generator, hidden, with its shelf's id.
    Egg* lay(int shelf) {
        auto* e = g.world().create<Egg>(gen_at[shelf].first, gen_at[shelf].second);
        e->shelf = shelf;
        e->visible = false;
        return e;
    }
    void press_zone(int id) {
        g.world().each<SidePad>([&](SidePad& z) {
            if (z.spot == id) g.press(z.x, z.y);
        });
    }
    void tap_target(int id) {
        g.world().each<TapTarget>([&](TapTarget& t) {
            if (t.spot == id) g.tap(t.x, t.y);
        });
    }
    bool gone(InstanceId id) { return g.world().find_any(id) == nullptr; }
    double W() { return g.gs().VIEW_WIDTH; }
    double H() { return g.gs().VIEW_HEIGHT; }

    HeadlessGame g;
    std::map<int, std::pair<double, double>> gen_at;
};

struct Display {
    double w, h;
};

// What a failure message and the test list show of the case.
void PrintTo(const Display& c, std::ostream* os) { *os << c.w << "x" << c.h; }

class PlayEggMotion : public PlayEgg, public ::testing::WithParamInterface<Display> {
protected:
    PlayEggMotion() : PlayEgg(GetParam().w, GetParam().h) {}
    // Plain eggs: no special items, which would change their speed.
    void SetUp() override {
        g.game->provide<ItemHooks>(nullptr);
        PlayEgg::SetUp();
    }
};

// A plain egg of level 1 in wave 0 (speed 1.5): every frame it either rolls 1.5 inward and
// 0.375 down, turning 15 degrees, or falls 6.5 straight down; once on its shelf it stays on
// it to the inner end, and leaves it there in one motion: it tips off as its centre passes
// the end and never touches the shelf again on the way down.
TEST_P(PlayEggMotion, PlainEggsRollAlongTheSlopeAndFallStraight) {
    hens_down(true);
    ASSERT_EQ(g.gs().roll_speed, 1.5);
    ASSERT_EQ(g.gs().wave, 0);
    for (int shelf = 0; shelf < 4; ++shelf) {
        Egg* e = lay(shelf);
        const InstanceId id = e->id();
        const double inward = shelf < 2 ? 1 : -1;
        const double turn =
            shelf < 2 ? -15 : 15;  // clockwise on the left, counterclockwise on the right
        int rolled = 0, fell_off = 0, rolled_visible = 0;
        bool on_shelf = false, dropped = false;
        double px = e->x, py = e->y, pa = e->image_angle;
        while (true) {
            g.frame();
            if (gone(id)) break;
            if (e->has_item) break;  // an egg with an item rolls at its own speed
            const double dx = e->x - px, dy = e->y - py;
            if (dx != 0) {
                EXPECT_DOUBLE_EQ(dx, 1.5 * inward) << "shelf " << shelf << " roll " << rolled;
                EXPECT_DOUBLE_EQ(dy, 0.375) << "shelf " << shelf << " roll " << rolled;
                EXPECT_DOUBLE_EQ(std::remainder(e->image_angle - pa - turn, 360), 0);
                EXPECT_FALSE(dropped) << "shelf " << shelf << " rolls again at x " << e->x
                                      << " after leaving its shelf";
                on_shelf = true;
                ++rolled;
                rolled_visible += e->visible;
            } else {
                EXPECT_DOUBLE_EQ(dy, 6.5) << "shelf " << shelf;
                EXPECT_DOUBLE_EQ(e->image_angle, pa) << "it falls without turning";
                if (on_shelf && !dropped) {
                    // It leaves where its centre has just passed the inner end.
                    const double past_end = (e->x - (W() / 2 + (shelf < 2 ? -100 : 100))) * inward;
                    EXPECT_GT(past_end, 0) << "shelf " << shelf;
                    EXPECT_LE(past_end, 1.5) << "shelf " << shelf;
                }
                if (on_shelf) dropped = true, ++fell_off;
            }
            px = e->x, py = e->y, pa = e->image_angle;
        }
        // The whole shelf is rolled, most of it in sight, and the drop reaches the ground.
        EXPECT_GT(rolled * 1.5, W() / 2 - 130) << "shelf " << shelf;
        EXPECT_GT(rolled_visible * 1.5, W() / 2 - 180) << "shelf " << shelf;
        EXPECT_GE(fell_off, 3) << "shelf " << shelf;
    }
    EXPECT_EQ(g.gs().broken, 4);
}

INSTANTIATE_TEST_SUITE_P(PlayViews, PlayEggMotion,
                         ::testing::Values(Display{1280, 720}, Display{960, 640},
                                           Display{1024, 768}, Display{1920, 960},
                                           Display{800, 480}, Display{2400, 1080},
                                           Display{2880, 1080}, Display{1440, 480}),
                         [](const auto& info) {
                             return std::to_string(int(info.param.w)) + "x" +
                                    std::to_string(int(info.param.h));
                         });

struct CatchCase {
    const char* name;
    int shelf;
    const char* input;  // "zone", "tap" or "none"
    int position;
    bool caught;
};

void PrintTo(const CatchCase& c, std::ostream* os) { *os << c.name; }

class PlayEggCatch : public PlayEgg, public ::testing::WithParamInterface<CatchCase> {};

TEST_P(PlayEggCatch, AnEggIsCaughtOnlyAtItsOwnPosition) {
    const CatchCase c = GetParam();
    hens_down(true);
    if (std::string(c.input) == "zone") press_zone(c.position);
    if (std::string(c.input) == "tap") tap_target(c.position);
    const int eggs = g.gs().caught, broken = g.gs().broken;
    const InstanceId id = lay(c.shelf)->id();
    ASSERT_TRUE(run_until([&] { return gone(id); }, 1000));
    EXPECT_EQ(g.gs().caught - eggs, c.caught ? 1 : 0);
    EXPECT_EQ(g.gs().broken - broken, c.caught ? 0 : 1) << "a caught egg never also breaks";
    // A broken egg sends one chick toward its own side's edge.
    const int left = g.world().count<LeftwardChick>();
    const int right = g.world().count<RightwardChick>();
    if (c.caught) {
        EXPECT_EQ(left + right, 0);
    } else {
        EXPECT_EQ(left, c.shelf < 2 ? 1 : 0);
        EXPECT_EQ(right, c.shelf < 2 ? 0 : 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    PlayPositions, PlayEggCatch,
    ::testing::Values(CatchCase{"shelf0_zone0", 0, "zone", 0, true},
                      CatchCase{"shelf1_zone1", 1, "zone", 1, true},
                      CatchCase{"shelf2_zone2", 2, "zone", 2, true},
                      CatchCase{"shelf3_zone3", 3, "zone", 3, true},
                      CatchCase{"shelf0_tap0", 0, "tap", 0, true},
                      CatchCase{"shelf1_tap1", 1, "tap", 1, true},
                      CatchCase{"shelf2_tap2", 2, "tap", 2, true},
                      CatchCase{"shelf3_tap3", 3, "tap", 3, true},
                      // Through the basket at position 0, but the egg is shelf 2's.
                      CatchCase{"shelf2_zone0", 2, "zone", 0, false},
                      CatchCase{"shelf0_zone1", 0, "zone", 1, false},
                      CatchCase{"shelf1_zone0", 1, "zone", 0, false},
                      CatchCase{"shelf3_tap2", 3, "tap", 2, false},
                      CatchCase{"shelf0_zone2", 0, "zone", 2, false},
                      // Before any input the basket stands at the view centre with basket_at 0.
                      CatchCase{"shelf0_untouched", 0, "none", 0, false},
                      CatchCase{"shelf3_untouched", 3, "none", 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayEgg, AChickRunsToItsEdgeAndCheepsOnlyWithSoundOn) {
    hens_down(true);
    for (int sound_off : {0, 1}) {
        g.gs().sound_off = sound_off;
        g.hp.audio.take_ops();
        g.world().create<LeftwardChick>(300, H() - 50);
        g.world().create<RightwardChick>(W() - 305, H() - 50);
        int cheeks = 0;
        for (const auto& op : g.hp.audio.take_ops())
            cheeks += op.op == "play" && op.name == "chick_cheep";
        EXPECT_EQ(cheeks, sound_off ? 0 : 2);
        // 3 pixels a frame: gone at x 5 or less, and at W - 10 or more.
        g.frames(98);
        std::vector<double> xs;
        g.world().each<LeftwardChick>([&](LeftwardChick& c) { xs.push_back(c.x); });
        g.world().each<RightwardChick>([&](RightwardChick& c) { xs.push_back(c.x); });
        EXPECT_EQ(xs, (std::vector<double>{6, W() - 11}));
        g.frame();
        EXPECT_EQ(g.world().count<LeftwardChick>(), 0);
        EXPECT_EQ(g.world().count<RightwardChick>(), 0);
    }
}

struct SpeedCase {
    const char* name;
    bool special;
    bool mixed_speeds_on;
    int shelf;
    double expected;
};

void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.name; }

class PlayEggSpeed : public PlayEgg, public ::testing::WithParamInterface<SpeedCase> {};

// Items ride at 3 whatever the wave; mixed speeds give each shelf its own.
TEST_P(PlayEggSpeed, TheRollSpeedOfTheFrame) {
    const SpeedCase c = GetParam();
    hens_down(true);
    GameState& gs = g.gs();
    gs.mixed_speeds_on = c.mixed_speeds_on;
    gs.speed0 = 1, gs.speed1 = 2, gs.speed2 = 4, gs.speed3 = 2.5;
    Egg* e = lay(c.shelf);
    e->has_item = c.special;
    const InstanceId id = e->id();
    bool saw_roll = false, saw_fall = false;
    double px = e->x, py = e->y;
    while (!gone(id)) {
        g.frame();
        if (gone(id)) break;
        EXPECT_EQ(e->speed, c.expected);
        const double dx = e->x - px, dy = e->y - py;
        if (dx != 0) {
            EXPECT_DOUBLE_EQ(std::fabs(dx), c.expected);
            EXPECT_DOUBLE_EQ(dy, c.expected / 4);
            saw_roll = true;
        } else {
            EXPECT_DOUBLE_EQ(dy, c.expected + 5);
            saw_fall = true;
        }
        px = e->x, py = e->y;
    }
    EXPECT_TRUE(saw_roll);
    EXPECT_TRUE(saw_fall);
}

INSTANTIATE_TEST_SUITE_P(PlayRules, PlayEggSpeed,
                         ::testing::Values(SpeedCase{"plain", false, false, 1, 1.5},
                                           SpeedCase{"item", true, false, 0, 3},
                                           SpeedCase{"item_over_mixed", true, true, 2, 3},
                                           SpeedCase{"mixed_shelf2", false, true, 2, 4},
                                           SpeedCase{"mixed_shelf3", false, true, 3, 2.5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayEgg, AFrozenEggHangsInTheAirUntilThawedThenFallsOn) {
    hens_down(true);
    Egg* e = lay(2);
    const InstanceId id = e->id();
    // Wait until it has left the shelf and is falling.
    double px = e->x;
    ASSERT_TRUE(run_until([&] {
        if (gone(id)) return true;
        const bool falling = e->x == px && e->visible;
        px = e->x;
        return falling;
    }));
    ASSERT_FALSE(gone(id));
    e->frozen = true;
    const double x = e->x, y = e->y;
    g.frames(300);
    EXPECT_FALSE(gone(id));
    EXPECT_EQ(e->x, x);
    EXPECT_EQ(e->y, y);
    EXPECT_EQ(g.gs().broken, 0);
    e->frozen = false;
    ASSERT_TRUE(run_until([&] { return gone(id); }, 200));
    EXPECT_EQ(g.gs().broken, 1);
}

TEST_F(PlayEgg, ATakenEggGoesInItsNextFrameFrozenOrNotAndCountsNothing) {
    hens_down(true);
    press_zone(1);
    Egg* a = lay(1);
    Egg* b = lay(1);
    g.frames(20);
    a->taken = true;
    b->taken = true;
    b->frozen = true;
    const InstanceId ia = a->id(), ib = b->id();
    g.frame();
    EXPECT_TRUE(gone(ia));
    EXPECT_TRUE(gone(ib));
    g.frames(400);
    EXPECT_EQ(g.gs().caught, 0);
    EXPECT_EQ(g.gs().broken, 0);
}

TEST_F(PlayEgg, ABlinkingEggShowsAndHidesInTurnsOfTenFrames) {
    hens_down(true);
    Egg* e = lay(0);
    // Let it be revealed first: the reveal marker shows it every frame it touches it.
    ASSERT_TRUE(run_until([&] { return e->visible && e->x > 120; }, 400));
    e->blink = true;
    std::vector<bool> seen;
    for (int i = 0; i < 40; ++i) {
        g.frame();
        seen.push_back(e->visible);
    }
    // Set in the first frame, the toggle fires 10 frames later, and again every 10.
    for (int i = 0; i < 40; ++i) EXPECT_EQ(seen[i], i / 10 % 2 == 0) << "frame " << i;
}

TEST_F(PlayEgg, AnEggIsRevealedAtTheMarkerNearTheEdge) {
    hens_down(true);
    for (int shelf : {0, 3}) {
        Egg* e = lay(shelf);
        ASSERT_TRUE(run_until([&] { return e->visible; }, 200));
        // The reveal markers stand 50 in from each edge and are 30 wide.
        const double from_edge = shelf < 2 ? e->x : W() - e->x;
        EXPECT_GT(from_edge, 15);
        EXPECT_LT(from_edge, 50);
    }
}

}  // namespace
}  // namespace eggfall
