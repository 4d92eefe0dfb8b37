// Landing markers, hens and egg generators: where they come down, and the turns and bursts
// in which the hens lay, driven through the real frame loop.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "core/collision.hpp"
#include "data/level_table.hpp"
#include "play/egg.hpp"
#include "play/egg_generator.hpp"
#include "play/hen.hpp"
#include "play/landing_marker.hpp"
#include "play/left_landing_line.hpp"
#include "play/level_setup.hpp"
#include "play/right_landing_line.hpp"
#include "tests/test_support.hpp"

namespace eggfall {
namespace {

using testing::HeadlessGame;

class PlayEmission : public ::testing::Test {
protected:
    void start(int level = 1) {
        g.gs().level = level;
        g.open("play");
    }
    // Runs frames until pred holds; false if it never did within `limit` frames.
    bool run_until(const std::function<bool()>& pred, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (pred()) return true;
            g.frame();
        }
        return pred();
    }
    bool hens_down() {
        return run_until([&] { return g.world().count<EggGenerator>() == 4; }, 400);
    }
    EggGenerator* generator(int id) {
        EggGenerator* found = nullptr;
        g.world().each<EggGenerator>([&](EggGenerator& e) {
            if (e.shelf == id) found = &e;
        });
        return found;
    }
    int generators_on() {
        int n = 0;
        g.world().each<EggGenerator>([&](EggGenerator& e) { n += e.laying; });
        return n;
    }
    // Ids of the eggs created in the frame just run.
    std::vector<Egg*> new_eggs() {
        std::vector<Egg*> out;
        g.world().each<Egg>([&](Egg& e) {
            if (seen_.insert(e.id()).second) out.push_back(&e);
        });
        return out;
    }
    double W() { return g.gs().VIEW_WIDTH; }
    double H() { return g.gs().VIEW_HEIGHT; }

    HeadlessGame g;
    std::set<InstanceId> seen_;
};

TEST_F(PlayEmission, MarkersLandOnTheirOwnLinesAndPutDownHensAndGenerators) {
    start();
    ASSERT_EQ(g.world().count<LandingMarker>(), 4);
    ASSERT_TRUE(hens_down());
    EXPECT_EQ(g.world().count<LandingMarker>(), 0);
    ASSERT_EQ(g.world().count<Hen>(), 4);

    std::array<const Hen*, 4> hen_of{};
    for (int id = 0; id < 4; ++id) {
        const EggGenerator* gen = generator(id);
        ASSERT_NE(gen, nullptr) << "shelf " << id;
        const bool right = id >= 2;
        // A generator stands 15 outward of its hen and 40 above it.
        const double hen_x = right ? W() - 30 : 30;
        EXPECT_DOUBLE_EQ(gen->x, right ? W() - 15 : 15);
        g.world().each<Hen>([&](const Hen& h) {
            if (h.x == hen_x && h.y == gen->y + 40) hen_of[id] = &h;
        });
        ASSERT_NE(hen_of[id], nullptr) << "no hen under generator " << id;
        const Hen& hen = *hen_of[id];
        EXPECT_EQ(hen.depth, id % 2 == 0 ? -8 : -9);
        EXPECT_EQ(hen.image_speed, 0);
        EXPECT_EQ(hen.frame(), 0);
        // The picture faces left, so the left hens are mirrored to face the middle.
        EXPECT_EQ(hen.image_xscale, right ? 1 : -1);
        // The hen sits where its marker touched its own landing line ...
        const auto touches = [&](const Instance& line) {
            return circle_meets_box(hen.x, hen.y, 3, World::box_of(line));
        };
        bool on_own = false, on_other = false;
        const auto check = [&](int line_id, const Instance& line) {
            if (!touches(line)) return;
            (line_id == id ? on_own : on_other) = true;
        };
        g.world().each<RightLandingLine>([&](RightLandingLine& l) { check(l.shelf, l); });
        g.world().each<LeftLandingLine>([&](LeftLandingLine& l) { check(l.shelf, l); });
        EXPECT_TRUE(on_own) << "shelf " << id;
        EXPECT_FALSE(on_other) << "shelf " << id;
    }
    // ... so the lower marker fell past the upper line of its side.
    EXPECT_GT(hen_of[1]->y, hen_of[0]->y + 60);
    EXPECT_GT(hen_of[3]->y, hen_of[2]->y + 60);
}

TEST_F(PlayEmission, AMarkerThatMissesEveryLineFallsOffTheBottom) {
    start();
    // A marker of a shelf that has no line on its side never lands.
    auto* stray = g.world().create<LandingMarker>(30, 100);
    stray->shelf = 3;
    const InstanceId id = stray->id();
    ASSERT_TRUE(run_until([&] { return g.world().find_any(id) == nullptr; }, 400));
    EXPECT_EQ(g.world().count<Hen>(), 4);
}

// Level 1, wave 0: speed 1.5, spacing 15, bursts of 4, pauses of 50.
TEST_F(PlayEmission, ATurnLaysItsBurstAndHandsOverFrameByFrame) {
    start();
    ASSERT_TRUE(hens_down());
    // The frame in which the first hen is switched on.
    ASSERT_TRUE(run_until([&] { return generators_on() > 0; }, 400));
    const std::uint64_t t = g.game->frame_count();
    ASSERT_EQ(generators_on(), 1);
    EXPECT_EQ(g.gs().wave, 0);
    EggGenerator* first = generator(g.gs().laying_shelf);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->laying);
    EXPECT_EQ(first->laid, 1);

    std::vector<std::uint64_t> egg_frames;
    std::uint64_t handover = 0;
    bool was_off = false;
    std::vector<int> egg_shelves;
    while (g.game->frame_count() < t + 130) {
        g.frame();
        const std::uint64_t f = g.game->frame_count();
        for (Egg* e : new_eggs()) {
            egg_frames.push_back(f - t);
            egg_shelves.push_back(e->shelf);
            EXPECT_FALSE(e->visible) << "a laid egg starts hidden";
            EXPECT_DOUBLE_EQ(e->x, generator(e->shelf)->x);
        }
        if (generators_on() == 0) was_off = true;
        if (was_off && !handover && generators_on() == 1) handover = f - t;
    }
    EXPECT_EQ(egg_frames, (std::vector<std::uint64_t>{15, 30, 45, 60, 125}));
    EXPECT_EQ(handover, 110u);
    ASSERT_EQ(egg_shelves.size(), 5u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(egg_shelves[i], first->shelf);
    EXPECT_EQ(egg_shelves[4], g.gs().laying_shelf);
}

struct SpacingCase {
    int level;
    int time_s;  // the clock is set to this many seconds (plus a frame) once it has loaded
    int wave;
    int spacing;
};

// What a failure message and the test list show of the case.
void PrintTo(const SpacingCase& c, std::ostream* os) {
    *os << "level " << c.level << " at " << c.time_s << " s, wave " << c.wave;
}

class PlayEmissionSpacing : public PlayEmission,
                            public ::testing::WithParamInterface<SpacingCase> {};

// The spacing follows the wave's speed; a speed without a row keeps the last spacing.
TEST_P(PlayEmissionSpacing, EggsOfABurstComeAtTheWavesSpacing) {
    const SpacingCase c = GetParam();
    start(c.level);
    ASSERT_TRUE(hens_down());
    g.gs().time_left = c.time_s * F + 1;
    ASSERT_TRUE(run_until([&] { return g.gs().wave == c.wave; }, 200));
    // Let turns that began in the earlier wave run out.
    g.frames(150);
    new_eggs();
    std::vector<std::uint64_t> frames;
    for (int i = 0; i < 400 && g.gs().wave == c.wave; ++i) {
        g.frame();
        if (!new_eggs().empty()) frames.push_back(g.game->frame_count());
    }
    ASSERT_GE(frames.size(), 4u);
    std::multiset<std::uint64_t> gaps;
    for (size_t i = 1; i < frames.size(); ++i) gaps.insert(frames[i] - frames[i - 1]);
    EXPECT_EQ(static_cast<int>(*gaps.begin()), c.spacing);
    // Within the wave every gap is a burst spacing or a pause plus a spacing.
    const int k = level_table()[c.level].wave_bursts[c.wave];
    const int pause = level_table()[c.level].wave_pauses[c.wave];
    for (std::uint64_t gap : gaps)
        EXPECT_TRUE(static_cast<int>(gap) == c.spacing ||
                    static_cast<int>(gap) == pause + c.spacing)
            << "gap " << gap << " with bursts of " << k;
}

INSTANTIATE_TEST_SUITE_P(
    PlayWaves, PlayEmissionSpacing,
    ::testing::Values(SpacingCase{1, 115, 0, 15}, SpacingCase{1, 90, 1, 10},
                      // 2.5 has no row: wave 2 keeps wave 1's spacing (the clock passes 1:01 first)
                      SpacingCase{1, 63, 2, 10}, SpacingCase{1, 30, 3, 7},
                      SpacingCase{12, 115, 0, 7}, SpacingCase{12, 90, 1, 10},
                      SpacingCase{12, 30, 3, 10}),
    [](const auto& info) {
        return "level" + std::to_string(info.param.level) + "wave" +
               std::to_string(info.param.wave);
    });

TEST_F(PlayEmission, WhileStoppedNoEggIsLaidButTheTurnsGoOn) {
    start();
    ASSERT_TRUE(hens_down());
    ASSERT_TRUE(run_until([&] { return generators_on() > 0; }, 400));
    new_eggs();
    int handovers = 0;
    bool was_off = false;
    for (int i = 0; i < 400; ++i) {
        g.gs().stopped = true;
        // The outcome screen freezes the room once it sees stop; the generators are kept
        // running here to show that their turns go on by themselves.
        g.world().unfreeze_kind<EggGenerator>();
        g.frame();
        EXPECT_TRUE(new_eggs().empty());
        const int on = generators_on();
        if (on == 0) was_off = true;
        if (was_off && on == 1) ++handovers, was_off = false;
    }
    // One turn of level 1 lasts 4 x 15 + 50 frames.
    EXPECT_GE(handovers, 3);
    g.gs().stopped = false;
    EXPECT_TRUE(run_until([&] { return !new_eggs().empty(); }, 130));
}

TEST_F(PlayEmission, AFrozenHenLaysNothingButHandsOverOnTime) {
    start();
    ASSERT_TRUE(hens_down());
    ASSERT_TRUE(run_until([&] { return generators_on() > 0; }, 400));
    EggGenerator* hen = generator(g.gs().laying_shelf);
    hen->frozen = true;
    new_eggs();
    const std::uint64_t t = g.game->frame_count();
    ASSERT_TRUE(run_until([&] { return !hen->laying; }, 200));
    // The turn ran its course: 4 eggs' worth of spacing, with none laid.
    EXPECT_EQ(g.game->frame_count() - t, 60u);
    EXPECT_TRUE(new_eggs().empty());
    ASSERT_TRUE(run_until([&] { return generators_on() > 0; }, 200));
    EXPECT_EQ(g.game->frame_count() - t, 110u);
}

TEST_F(PlayEmission, TheEndOfAFreezeFlickersThenThawsEveryEggOfTheShelf) {
    start();
    ASSERT_TRUE(hens_down());
    EggGenerator* gen = generator(1);
    auto* frozen_egg = g.world().create<Egg>(gen->x, gen->y);
    frozen_egg->shelf = 1;
    frozen_egg->frozen = true;
    frozen_egg->image_index = 2;
    auto* mixed_egg = g.world().create<Egg>(gen->x, gen->y);
    mixed_egg->shelf = 1;
    mixed_egg->frozen = true;
    mixed_egg->image_index = 1;
    auto* other_shelf = g.world().create<Egg>(generator(0)->x, generator(0)->y);
    other_shelf->shelf = 0;
    other_shelf->frozen = true;
    other_shelf->image_index = 2;
    gen->frozen = true;
    gen->frozen_left = 52;
    g.frame();  // 51: not yet
    EXPECT_EQ(frozen_egg->frame(), 2);
    EXPECT_EQ(mixed_egg->frame(), 1);
    g.frame();  // 50: frame 2 becomes 0, any other becomes 2
    EXPECT_EQ(frozen_egg->frame(), 0);
    EXPECT_EQ(mixed_egg->frame(), 2);
    g.frame();
    EXPECT_EQ(frozen_egg->frame(), 2);
    EXPECT_EQ(mixed_egg->frame(), 0);
    g.frames(48);  // counter at 1
    EXPECT_TRUE(gen->frozen);
    EXPECT_TRUE(frozen_egg->frozen);
    g.frame();
    EXPECT_FALSE(gen->frozen);
    EXPECT_EQ(gen->frozen_left, 200);
    EXPECT_FALSE(frozen_egg->frozen);
    EXPECT_FALSE(mixed_egg->frozen);
    EXPECT_EQ(frozen_egg->frame(), 0);
    EXPECT_EQ(mixed_egg->frame(), 0);
    // Another shelf's eggs are not touched.
    EXPECT_TRUE(other_shelf->frozen);
    EXPECT_EQ(other_shelf->frame(), 2);
}

TEST_F(PlayEmission, BlinkingEndsForEveryEggOfTheShelfAndShowsThem) {
    start();
    ASSERT_TRUE(hens_down());
    EggGenerator* gen = generator(2);
    gen->blink = true;
    gen->blink_left = 3;
    auto* egg = g.world().create<Egg>(gen->x, gen->y);
    egg->shelf = 2;
    egg->blink = true;
    egg->visible = false;
    g.frame();
    EXPECT_TRUE(egg->alarm_running(1));  // a toggle is due
    g.frame();
    g.frame();
    EXPECT_FALSE(gen->blink);
    EXPECT_EQ(gen->blink_left, 200);
    EXPECT_FALSE(egg->blink);
    EXPECT_FALSE(egg->alarm_running(1));
    EXPECT_TRUE(egg->visible);
}

TEST_F(PlayEmission, WaveModeLaysAStreamOfWaveEggsWithoutTheTurn) {
    start();
    ASSERT_TRUE(hens_down());
    // Keep the turns away: no hen has the turn while the stream is counted.
    g.world().each<LevelSetup>([](LevelSetup& gv) { gv.alarms[0] = -1; });
    EggGenerator* gen = generator(3);
    gen->wave_on = true;
    gen->wave_left = 150;
    gen->blink = true;
    new_eggs();
    int wave_eggs = 0, after = 0;
    for (int i = 0; i < 200; ++i) {
        g.frame();
        for (Egg* e : new_eggs()) {
            EXPECT_EQ(e->shelf, 3);
            EXPECT_TRUE(e->blink) << "laid while the shelf blinks";
            if (gen->wave_on) {
                ++wave_eggs;
                EXPECT_EQ(e->frame(), 3) << "the wave look";
            } else {
                // The egg already ordered when the stream ends still comes, plain.
                ++after;
                EXPECT_EQ(e->frame(), 0);
            }
        }
    }
    EXPECT_FALSE(gen->wave_on);
    EXPECT_FALSE(gen->laying);
    // 150 frames at a spacing of 15.
    EXPECT_EQ(wave_eggs + after, 10);
    EXPECT_LE(after, 1);
}

// Across many level starts each shelf is the first to lay about a quarter of the time.
TEST_F(PlayEmission, EachShelfComesFirstAboutAQuarterOfTheTime) {
    constexpr int kStarts = 4000;
    std::array<int, 4> first{};
    for (int n = 0; n < kStarts; ++n) {
        // Every start reseeds from the device's clock, as a player's level start does.
        g.open("play");
        ASSERT_TRUE(hens_down());
        // Fire the first switch-on now rather than waiting out the rest of its 100 frames.
        LevelSetup* gv = g.world().first<LevelSetup>();
        ASSERT_NE(gv, nullptr);
        ASSERT_TRUE(gv->alarm_running(0));
        gv->alarms[0] = 1;
        g.frame();
        ASSERT_EQ(generators_on(), 1);
        const int shelf = g.gs().laying_shelf;
        ASSERT_TRUE(generator(shelf)->laying);
        ++first[shelf];
    }
    // Chi-square with 3 degrees of freedom; 30.66 is exceeded by chance once in a million.
    double chi2 = 0;
    for (int c : first) chi2 += std::pow(c - kStarts / 4.0, 2) / (kStarts / 4.0);
    EXPECT_LT(chi2, 30.66) << first[0] << " " << first[1] << " " << first[2] << " " << first[3];
}

}  // namespace
}  // namespace eggfall
