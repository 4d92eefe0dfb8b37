// The autoplayer plays whole levels through the player's own input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/level_table.hpp"
#include "items/item.hpp"
#include "items/item_commands.hpp"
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

// Carrying last frame's paths on must never change a prediction: in every frame of busy levels
// (items, kicks, flights, frozen shelves, mixed speeds come and go) the autoplayer's remembered
// paths are checked against a fresh look-ahead. Some plays have items caught on cue: shelves
// that break (the eggs past them are followed through the shelves' own shapes, and their paths
// carried on too), walls, freezes, kicks and flights; one has a human-like player, whose slips
// leave eggs to fall through windows the basket is not at.
TEST(PlayAutoplayPrediction, RememberedPathsAlwaysEqualAFreshLookAhead) {
    struct Catch {
        int frame, kind, shelf;
    };
    struct Case {
        int level;
        std::uint64_t seed;
        bool human;
        std::vector<Catch> catches;
        bool endless = false;
    };
    const std::vector<Catch> breaks = {
        {300, item_broken_shelf, 0}, {420, item_broken_shelf, 3},  {500, item_wall, 1},
        {700, item_frozen_shelf, 2}, {760, item_broken_shelf, 2},  {900, item_kick_all, 0},
        {1000, item_fly_all, 1},     {1150, item_broken_shelf, 1}, {1300, item_mixed_speeds, 0},
        {1400, item_big_basket, 0},  {1500, item_broken_shelf, 0}, {1800, item_broken_shelf, 2}};
    // Both upper shelves broken and both their hens laying without pause: eggs reach both
    // sides' windows at once, so some pass through a window the basket is not at (neither the
    // caught nor the broken eggs are counted, so the level plays on).
    std::vector<Catch> both_sides;
    for (int round = 0; round < 4; ++round) {
        const int at = 250 + 310 * round;
        const int upper = round % 2;  // the upper shelves, or the lower ones
        for (const int shelf : {upper, upper + 2})
            both_sides.push_back({at, item_broken_shelf, shelf});
        for (const int shelf : {upper, upper + 2}) both_sides.push_back({at + 1, item_wave, shelf});
    }
    const Case cases[] = {
        {300, 9, false, both_sides, true},
        {6, 3, false, {}},
        {150, 5, false, {}},
        {331, 8, false, {}},
        {480, 2, false, {}},
        {121, 4, false, breaks},
        {127, 6, true, breaks},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        HeadlessGame g(c.seed);
        AutoplaySkill human(12, 0.2, 5);  // late, and slipping one move in five
        if (c.human) g.game->provide<AutoplaySkill>(&human);
        g.gs().level = c.level;
        g.open("play");
        g.game->autoplay = true;
        g.game->world.paths.compare = true;
        int frames = 0, with_eggs = 0;
        size_t next = 0;
        for (; frames < 60 * F && !g.gs().stopped; ++frames) {
            for (; next < c.catches.size() && c.catches[next].frame == frames; ++next) {
                std::string error;
                ASSERT_TRUE(
                    catch_command(*g.game, c.catches[next].kind, c.catches[next].shelf, error))
                    << error;
            }
            if (c.endless) g.gs().broken = g.gs().caught = 0;
            if (!predict_arrivals(*g.game).empty()) ++with_eggs;
            g.frame();
        }
        EXPECT_EQ(g.game->world.paths.differed, 0)
            << "first in: " << g.game->world.paths.first_difference;
        EXPECT_GT(g.game->world.paths.compared, frames / 2) << "the autoplayer planned most frames";
        EXPECT_EQ(next, c.catches.size()) << "every catch came before the level ended";
        EXPECT_GT(with_eggs, frames / 4) << "the level had eggs on their way most of the time";
    }
}

}  // namespace
}  // namespace eggfall
