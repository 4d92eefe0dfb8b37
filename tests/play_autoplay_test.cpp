// The autoplayer plays whole levels through the player's own input.
#include <gtest/gtest.h>

#include <string>

#include "data/level_table.hpp"
#include "play/autoplayer.hpp"
#include "play/egg.hpp"
#include "tests/test_support.hpp"

namespace eggfall {
namespace {

using testing::HeadlessGame;

struct AutoCase {
    std::uint64_t seed;
    double w, h;
};

// What a failure message and the test list show of the case.
void PrintTo(const AutoCase& c, std::ostream* os) {
    *os << "seed " << c.seed << " at " << c.w << "x" << c.h;
}

class PlayAutoplay : public ::testing::TestWithParam<AutoCase> {};

// Level 1 to its end: stopped by the win or the clock, with no egg broken.
TEST_P(PlayAutoplay, WinsLevelOneWithoutABrokenEgg) {
    const AutoCase c = GetParam();
    HeadlessGame g(c.seed, HeadlessPlatform::AdsMode::scripted, c.w, c.h);
    g.gs().level = 1;
    g.open("play");
    g.game->autoplay = true;
    int frames = 0;
    while (!g.gs().stopped && frames < 130 * F) {
        g.frame();
        ++frames;
    }
    EXPECT_TRUE(g.gs().stopped);
    EXPECT_EQ(g.gs().broken, 0);
    EXPECT_GE(g.gs().caught, level_table()[1].target_eggs);
}

INSTANTIATE_TEST_SUITE_P(PlaySeeds, PlayAutoplay,
                         ::testing::Values(AutoCase{1, 1280, 720}, AutoCase{7, 1280, 720},
                                           AutoCase{99, 960, 640}, AutoCase{2024, 1920, 960}),
                         [](const auto& info) {
                             return "seed" + std::to_string(info.param.seed) + "_" +
                                    std::to_string(int(info.param.w));
                         });

TEST(PlayAutoplayChoice, EggsInTheirWindowGoByWhoLeavesFirstOthersByWhoComesFirst) {
    // (egg, position, enter, leave)
    EXPECT_EQ(autoplay_choice({}), -1);
    EXPECT_EQ(autoplay_choice({{1, 0, 5, 9}, {2, 2, 3, 8}}), 2);
    // Both already in their windows: the one that leaves first, then the other still can be.
    EXPECT_EQ(autoplay_choice({{1, 0, 0, 9}, {2, 3, 1, 4}}), 3);
    // One in its window beats one that comes later but would leave sooner.
    EXPECT_EQ(autoplay_choice({{1, 1, 1, 12}, {2, 2, 3, 4}}), 1);
}

TEST(PlayAutoplaySwitch, TheAutoplayKeyAndTheCommandTurnItOnAndOff) {
    HeadlessGame g;
    g.open("play");
    InputFrame in;
    in.keys.push_back(GameKey::autoplay);
    g.frame(in);
    EXPECT_TRUE(g.game->autoplay);
    g.frame(in);
    EXPECT_FALSE(g.game->autoplay);
    // Off, nothing moves the basket: the first egg breaks.
    for (int i = 0; i < 40 * F && g.gs().broken == 0; ++i) g.frame();
    EXPECT_GE(g.gs().broken, 1);
    EXPECT_FALSE(g.gs().pad_held || g.gs().tap_mode);
}

}  // namespace
}  // namespace eggfall

namespace eggfall {
namespace {

bool same(const std::vector<EggArrival>& a, const std::vector<EggArrival>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].egg != b[i].egg || a[i].position != b[i].position || a[i].enter != b[i].enter ||
            a[i].leave != b[i].leave)
            return false;
    return true;
}

// Carrying last frame's paths on must never change a prediction: every frame of busy levels
// (items, kicks, flights, frozen shelves, mixed speeds come and go) is checked against a
// fresh look-ahead.
TEST(PlayAutoplayPrediction, RememberedPathsAlwaysEqualAFreshLookAhead) {
    struct Case {
        int level;
        std::uint64_t seed;
    };
    for (const Case c : {Case{6, 3}, Case{150, 5}, Case{331, 8}, Case{480, 2}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        HeadlessGame g(c.seed);
        g.gs().level = c.level;
        g.open("play");
        g.game->autoplay = true;
        int checked = 0, with_eggs = 0;
        for (int frame = 0; frame < 60 * F && !g.gs().stopped; ++frame) {
            const auto fresh = predict_arrivals(*g.game);
            const auto remembered = predict_arrivals_remembered(*g.game);
            ASSERT_TRUE(same(fresh, remembered)) << "frame " << frame;
            ++checked;
            if (!fresh.empty()) ++with_eggs;
            g.frame();
        }
        EXPECT_GT(with_eggs, checked / 4) << "the level had eggs on their way most of the time";
    }
}

}  // namespace
}  // namespace eggfall
