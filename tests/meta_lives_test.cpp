// The one rule for every way a play of a level costs a life: leaving through the exit dialog,
// retrying from the fail screen and going back to the map from it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "meta/lives.hpp"
#include "meta/save_file.hpp"
#include "tests/test_support.hpp"

namespace eggfall {
namespace {

using testing::HeadlessGame;

struct SpendCase {
    const char* name;
    LifeSpent path;
    int lives;
    int lives_after;
    int level_after;
    const char* room_after;
};

void PrintTo(const SpendCase& c, std::ostream* os) { *os << c.name; }

class SpendLife : public ::testing::TestWithParam<SpendCase> {};

// Level 10 of the group 7-12, on map.
TEST_P(SpendLife, TakesOneLifeSavesAndGoesWhereThePathLeads) {
    const SpendCase& c = GetParam();
    HeadlessGame g;
    g.gs().level = 10;
    g.gs().group_first = 7;
    g.gs().group_last = 12;
    g.open("play");
    g.frames(3);
    g.gs().lives = c.lives;
    g.world().freeze_all();

    spend_life(*g.game, c.path);
    g.game->settle_room_change();

    EXPECT_EQ(g.gs().lives, c.lives_after);
    EXPECT_EQ(g.gs().level, c.level_after);
    EXPECT_EQ(g.gs().group_first, 7) << "the group stays";
    EXPECT_EQ(g.world().room(), c.room_after);
    // The room runs again: nothing the freeze held stays frozen.
    for (const Instance* i : g.world().all()) EXPECT_FALSE(i->frozen()) << i->kind_name();
    // Saved at once, as a new run would read it.
    HeadlessPlatform hp(g.dir.path(), 7);
    hp.device.echo_log = false;
    Platform p = hp.platform();
    Game fresh(p);
    load_game(fresh);
    EXPECT_EQ(fresh.state.lives, c.lives_after);
    EXPECT_EQ(fresh.state.level, c.level_after);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SpendLife,
    ::testing::Values(
        SpendCase{"LeaveWithLivesToSpare", LifeSpent::leave_level, 3, 2, 10, "map"},
        SpendCase{"LeaveWithTheLastLifeGoesBackToTheGroupStart", LifeSpent::leave_level, 1, 0, 7,
                  "map"},
        SpendCase{"RetryWithLivesToSpareRestartsTheLevel", LifeSpent::retry, 2, 1, 10, "play"},
        SpendCase{"RetryWithTheLastLifeGoesBackToTheGroupStart", LifeSpent::retry, 1, 0, 7, "map"},
        SpendCase{"MapWithLivesToSpare", LifeSpent::back_to_map, 4, 3, 10, "map"},
        SpendCase{"MapWithTheLastLifeKeepsTheLevel", LifeSpent::back_to_map, 1, 0, 10, "map"},
        // A play entered with no lives (only a hand-set state does that) takes none below 0.
        SpendCase{"LeaveWithNoLivesStaysAtNone", LifeSpent::leave_level, 0, 0, 7, "map"},
        SpendCase{"RetryWithNoLivesCannotPlayAgain", LifeSpent::retry, 0, 0, 7, "map"},
        SpendCase{"MapWithNoLivesStaysAtNone", LifeSpent::back_to_map, 0, 0, 10, "map"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace eggfall
