// The play room's counters along the top of the view, at every width the fitting gives from
// 640 to 3:1: no two of them (hearts, broken eggs, target bar, level banner, clock, and the
// coins on their plate) overlap, and the row of running effects under them meets none.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/headless/recording_renderer.hpp"
#include "play/break_counter.hpp"
#include "play/level_clock.hpp"
#include "play/target_bar.hpp"
#include "tests/test_support.hpp"
#include "ui/coin_counter.hpp"
#include "ui/heart.hpp"
#include "ui/hud_layout.hpp"
#include "ui/level_number.hpp"
#include "ui/levels_done_egg.hpp"

namespace eggfall {
namespace {

using testing::HeadlessGame;

struct Counter {
    std::string name;
    Box box;
};

struct HudCase {
    const char* name;
    double w, h;
};

// What a failure message and the test list show of the case.
void PrintTo(const HudCase& c, std::ostream* os) { *os << c.name << " " << c.w << "x" << c.h; }

class HudCounters : public ::testing::TestWithParam<HudCase> {};

TEST_P(HudCounters, StandApartAtEveryWidth) {
    HeadlessGame g(1, HeadlessPlatform::AdsMode::scripted, GetParam().w, GetParam().h);
    g.open("play");
    g.frames(2);
    g.gs().coins = 9999;  // the widest count a player is likely to see
    World& w = g.world();
    std::vector<Counter> counters;
    auto add = [&](const std::string& name, const Instance& i) {
        const auto b = World::picture_box(i);
        ASSERT_TRUE(b.has_value()) << name;
        counters.push_back({name, *b});
    };
    // The hearts are one counter, a row of touching hearts.
    Box hearts{1e9, 1e9, -1e9, -1e9};
    w.each<Heart>([&](Heart& h) {
        const Box b = *World::picture_box(h);
        hearts = {std::min(hearts.left, b.left), std::min(hearts.top, b.top),
                  std::max(hearts.right, b.right), std::max(hearts.bottom, b.bottom)};
    });
    counters.push_back({"hearts", hearts});
    w.each<BreakCounter>([&](BreakCounter& b) { add("broken eggs", b); });
    w.each<TargetBar>([&](TargetBar& b) { add("target bar", b); });
    w.each<LevelNumber>([&](LevelNumber& b) { add("level banner", b); });
    w.each<LevelClock>([&](LevelClock& t) { add("clock", t); });
    w.each<CoinCounter>([&](CoinCounter& c) {
        add("coins", c);
        // Its count is written on the plate, centred 50 to the right, at most about 16 pixels
        // a digit in the HUD font.
        const Box plate = *World::picture_box(c);
        EXPECT_GE(c.x + 50 - 4 * 16 / 2.0, c.x + 17) << "clear of the coin";
        EXPECT_LE(c.x + 50 + 4 * 16 / 2.0, plate.right - 6) << "on the plate";
    });
    ASSERT_EQ(counters.size(), 6u);
    for (size_t i = 0; i < counters.size(); ++i) {
        const Box& a = counters[i].box;
        EXPECT_GE(a.left, 0) << counters[i].name;
        EXPECT_LE(a.right, g.gs().VIEW_WIDTH) << counters[i].name;
        for (size_t j = i + 1; j < counters.size(); ++j) {
            const Box& b = counters[j].box;
            const bool apart =
                a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
            EXPECT_TRUE(apart) << counters[i].name << " overlaps " << counters[j].name;
        }
    }
    // The running effects' rings, two full lines of them, clear every counter and the
    // target bar's count under it, and stay in the view.
    RecordingRenderer r;
    g.game->draw(r);
    std::vector<Counter> clear_of = counters;
    for (const auto& t : r.texts)
        clear_of.push_back({"text " + t.text, {t.box.left, t.box.top, t.box.right, t.box.bottom}});
    for (int i = 0; i < 2 * kEffectsPerLine; ++i) {
        const HudSlot at = effect_slot(g.gs().VIEW_WIDTH, i);
        const double h = kEffectRing / 2;
        const Box ring{at.x - h, at.y - h, at.x + h, at.y + h};
        EXPECT_GE(ring.left, 0);
        EXPECT_LE(ring.right, g.gs().VIEW_WIDTH);
        for (const Counter& c : clear_of) {
            const bool apart = ring.right <= c.box.left || c.box.right <= ring.left ||
                               ring.bottom <= c.box.top || c.box.bottom <= ring.top;
            EXPECT_TRUE(apart) << "effect " << i << " overlaps " << c.name;
        }
    }
    // Where they fit, the counters keep their places a quarter in from either side.
    const double W = g.gs().VIEW_WIDTH;
    if (W >= 960) {
        EXPECT_DOUBLE_EQ(w.first<BreakCounter>()->x, W / 4 - 25);
        EXPECT_DOUBLE_EQ(w.first<LevelClock>()->x, W * 3 / 4 - 25);
        EXPECT_DOUBLE_EQ(w.first<TargetBar>()->y, 40);
    }
}

// The map pages' top bar: hearts, the egg with the number of levels done on it, the level
// banner and the coins stand apart, and the egg is a counter, not a bare picture.
TEST_P(HudCounters, TheMapTopBarStandsApartAndTheEggCountsTheLevelsDone) {
    HeadlessGame g(1, HeadlessPlatform::AdsMode::scripted, GetParam().w, GetParam().h);
    g.gs().level = 321;
    g.gs().coins = 9999;
    g.open("map10");
    g.frames(2);
    World& w = g.world();
    std::vector<Counter> counters;
    Box hearts{1e9, 1e9, -1e9, -1e9};
    w.each<Heart>([&](Heart& h) {
        const Box b = *World::picture_box(h);
        hearts = {std::min(hearts.left, b.left), std::min(hearts.top, b.top),
                  std::max(hearts.right, b.right), std::max(hearts.bottom, b.bottom)};
    });
    counters.push_back({"hearts", hearts});
    LevelsDoneEgg* egg = w.first<LevelsDoneEgg>();
    ASSERT_NE(egg, nullptr);
    counters.push_back({"egg", *World::picture_box(*egg)});
    w.each<LevelNumber>([&](LevelNumber& b) {
        counters.push_back({"level banner", *World::picture_box(b)});
    });
    w.each<CoinCounter>([&](CoinCounter& c) {
        counters.push_back({"coins", *World::picture_box(c)});
    });
    ASSERT_EQ(counters.size(), 4u);
    for (size_t i = 0; i < counters.size(); ++i)
        for (size_t j = i + 1; j < counters.size(); ++j) {
            const Box& a = counters[i].box;
            const Box& b = counters[j].box;
            const bool apart =
                a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
            EXPECT_TRUE(apart) << counters[i].name << " overlaps " << counters[j].name;
        }
    RecordingRenderer r;
    g.game->draw(r);
    // 320 levels done, written on the egg (block 320 carries the same label further down).
    int on_egg = 0;
    for (const auto& t : r.texts)
        on_egg += t.text == "320" && std::fabs(t.x - egg->x) < 2 && std::fabs(t.y - egg->y) < 10;
    EXPECT_GE(on_egg, 1);
    EXPECT_EQ(levels_done(1), 0);
    EXPECT_EQ(levels_done(511), 510);
}

INSTANTIATE_TEST_SUITE_P(
    Views, HudCounters,
    ::testing::Values(HudCase{"small_4x3", 640, 480}, HudCase{"w800x480", 800, 480},
                      HudCase{"hd_16x9", 1280, 720}, HudCase{"tablet_4x3", 1024, 768},
                      HudCase{"r3x2", 960, 640}, HudCase{"r2x1", 1920, 960},
                      HudCase{"phone_20x9", 2400, 1080}, HudCase{"ultrawide", 2880, 1080},
                      HudCase{"r3x1", 1440, 480}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace eggfall
