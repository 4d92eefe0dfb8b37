// Play's fast paths (an egg's frame through the course of shelves, markers and positions; the
// autoplayer's remembered paths; circle tests from a polygon's edges) play exactly as the plain
// code they stand in for: two games of the same seed, one on the fast paths and one on the plain
// code (world.paths.plain), are played side by side with the same items caught in both at the
// same frames, and their states compared all the way.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "app/dump.hpp"
#include "items/item.hpp"
#include "items/item_commands.hpp"
#include "play/autoplayer.hpp"
#include "play/egg.hpp"
#include "play/left_shelf.hpp"
#include "play/right_shelf.hpp"
#include "tests/test_support.hpp"

namespace eggfall {
namespace {

using testing::HeadlessGame;

struct Catch {
    int frame, kind, shelf;
};

struct Case {
    const char* name;
    int level;
    std::uint64_t seed;
    bool human;
    std::vector<Catch> catches;
    // Neither the caught nor the broken eggs count, so the level plays to its clock.
    bool endless = false;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Everything an egg's frame decides, for a quick look every frame (the whole dump is compared
// less often).
std::string eggs_of(Game& game) {
    std::string out = std::to_string(game.state.caught) + "/" + std::to_string(game.state.broken);
    game.world.each<Egg>([&](Egg& e) {
        char line[160];
        std::snprintf(line, sizeof line, " %llu:%a,%a,%a,%d,%d,%d",
                      static_cast<unsigned long long>(e.id()), e.x, e.y, e.image_angle, e.shelf,
                      e.held ? 1 : 0, e.visible ? 1 : 0);
        out += line;
    });
    return out;
}

class PlayFastPaths : public ::testing::TestWithParam<Case> {};

TEST_P(PlayFastPaths, PlayExactlyAsThePlainCode) {
    const Case& c = GetParam();
    HeadlessGame fast(c.seed), plain(c.seed);
    AutoplaySkill fast_human(12, 0.2, 5), plain_human(12, 0.2, 5);
    plain.world().paths.plain = true;
    // The fast game also checks each fast answer against the plain one as it goes.
    fast.world().paths.compare = true;
    for (HeadlessGame* g : {&fast, &plain}) {
        if (c.human) g->game->provide<AutoplaySkill>(g == &fast ? &fast_human : &plain_human);
        g->gs().level = c.level;
        g->open("play");
        g->game->autoplay = true;
    }
    size_t next = 0;
    int frame = 0;
    for (; frame < 70 * F && !plain.gs().stopped; ++frame) {
        for (; next < c.catches.size() && c.catches[next].frame == frame; ++next) {
            for (HeadlessGame* g : {&fast, &plain}) {
                std::string error;
                ASSERT_TRUE(
                    catch_command(*g->game, c.catches[next].kind, c.catches[next].shelf, error))
                    << error;
            }
        }
        if (c.endless)
            for (HeadlessGame* g : {&fast, &plain}) g->gs().caught = g->gs().broken = 0;
        fast.frame();
        plain.frame();
        ASSERT_EQ(eggs_of(*fast.game), eggs_of(*plain.game)) << "frame " << frame;
        if (frame % 15 == 0) {
            ASSERT_EQ(dump_game(*fast.game, {}, {}).dump(), dump_game(*plain.game, {}, {}).dump())
                << "frame " << frame;
        }
    }
    EXPECT_EQ(fast.world().paths.differed, 0) << "first in " << fast.world().paths.first_difference;
    EXPECT_GT(fast.world().paths.compared, frame) << "the fast paths were taken";
    EXPECT_EQ(fast.gs().stopped, plain.gs().stopped);
    EXPECT_EQ(dump_game(*fast.game, {}, {}).dump(), dump_game(*plain.game, {}, {}).dump());
    EXPECT_EQ(next, c.catches.size()) << "every catch came before the level ended";
    EXPECT_GT(frame, 30 * F) << "the play lasted";
}

// Shelves that break under eggs (the autoplayer follows those through the shelves' own shapes),
// walls that hold eggs, a frozen shelf, kicks and flights, mixed speeds and the special baskets.
const std::vector<Catch> kItemsInTheWay = {
    {300, item_broken_shelf, 0},   {420, item_broken_shelf, 3},  {500, item_wall, 1},
    {700, item_frozen_shelf, 2},   {760, item_broken_shelf, 2},  {900, item_kick_all, 0},
    {1000, item_fly_all, 1},       {1150, item_broken_shelf, 1}, {1300, item_mixed_speeds, 0},
    {1400, item_big_basket, 0},    {1500, item_broken_shelf, 0}, {1650, item_wall, 3},
    {1700, item_extra_baskets, 0}, {1900, item_kick_shelf, 2},   {2000, item_fly_shelf, 3},
    {2300, item_wall, 0},          {2300, item_wall, 2},         {2400, item_frozen_shelf, 1}};

// Both sides broken at once with their hens laying without pause: eggs reach both sides'
// windows together, and some fall through a window the basket is not at.
std::vector<Catch> both_sides_broken() {
    std::vector<Catch> out;
    for (int round = 0; round < 4; ++round) {
        const int at = 250 + 310 * round;
        const int upper = round % 2;
        for (const int shelf : {upper, upper + 2}) out.push_back({at, item_broken_shelf, shelf});
        for (const int shelf : {upper, upper + 2}) out.push_back({at + 1, item_wave, shelf});
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Plays, PlayFastPaths,
    ::testing::Values(Case{"level6", 6, 3, false, {}}, Case{"level150", 150, 5, false, {}},
                      Case{"level480", 480, 2, false, {}, true},
                      Case{"level121_items", 121, 4, false, kItemsInTheWay, true},
                      Case{"level127_human_items", 127, 6, true, kItemsInTheWay, true},
                      Case{"level300_human_both_sides", 300, 9, true, both_sides_broken(), true}),
    [](const auto& info) { return std::string(info.param.name); });

// Code from outside play that moves a shelf says so (world.touched), as a script's field does:
// eggs rolling along it, on a track or with their askings remembered, roll on as the plain code
// finds them from then on. The shelves of one side move a little each second, mid-roll.
TEST(PlayFastPaths, EggsFollowAShelfMovedFromOutside) {
    // The fast game as play runs it (comparing would look for untold moves itself).
    HeadlessGame fast(3), plain(3);
    plain.world().paths.plain = true;
    for (HeadlessGame* g : {&fast, &plain}) {
        g->gs().level = 6;
        g->open("play");
        g->game->autoplay = true;
    }
    int moves = 0;
    for (int frame = 0; frame < 40 * F && !plain.gs().stopped; ++frame) {
        if (frame >= 5 * F && frame % F == 17) {
            ++moves;
            for (HeadlessGame* g : {&fast, &plain}) {
                World& w = g->world();
                // Down then up again, 2 pixels at a time, and a pixel along: eggs on it drop onto
                // it, lift with it or leave it early.
                const double dy = moves % 4 < 2 ? 2 : -2, dx = moves % 2 ? 1 : -1;
                if (moves % 2)
                    w.each<LeftShelf>([&](LeftShelf& s) { s.y += dy, s.x += dx, w.touched(s); });
                else w.each<RightShelf>([&](RightShelf& s) { s.y += dy, s.x -= dx, w.touched(s); });
            }
        }
        fast.frame();
        plain.frame();
        ASSERT_EQ(eggs_of(*fast.game), eggs_of(*plain.game)) << "frame " << frame;
    }
    EXPECT_GT(moves, 20);
    EXPECT_EQ(dump_game(*fast.game, {}, {}).dump(), dump_game(*plain.game, {}, {}).dump());
}

}  // namespace
}  // namespace eggfall
