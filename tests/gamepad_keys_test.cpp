// What a gamepad's keys do in the game: the steps between the four positions, the main button
// of each screen, the back key outside play and the pause in play, through the real frame loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/exit_dialog.hpp"
#include "play/basket.hpp"
#include "play/outcome_button.hpp"
#include "play/target_controller.hpp"
#include "play/target_tracker.hpp"
#include "tests/test_support.hpp"

namespace eggfall {
namespace {

using testing::HeadlessGame;

class GamepadKeys : public ::testing::Test {
protected:
    GameState& gs() { return g.gs(); }
    World& world() { return g.world(); }
    void keys(const std::vector<GameKey>& ks) {
        InputFrame in;
        in.keys = ks;
        g.frame(in);
    }
    // The play room with play running (past the level start preview).
    void in_play() {
        g.open("play");
        g.frames(2);
        for (int i = 0; i < 300 && !world().exists<TargetController>(); ++i) g.frame();
        ASSERT_TRUE(world().exists<TargetController>());
    }
    HeadlessGame g;
};

struct StepCase {
    const char* name;
    GameKey first;  // a position chosen before the step
    std::vector<GameKey> step;
    int want;
};

// What a failure message and the test list show of the case.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class GamepadSteps : public GamepadKeys, public ::testing::WithParamInterface<StepCase> {};

// The d-pad moves the basket between the rows on its side and the sides on its row.
TEST_P(GamepadSteps, MoveTheBasketToTheNeighbouringPosition) {
    const StepCase c = GetParam();
    in_play();
    keys({c.first});
    keys(c.step);
    EXPECT_EQ(gs().basket_at, c.want);
    EXPECT_FALSE(gs().tap_mode) << "a step holds the basket as a side zone does";
    // The basket is held there in later frames too.
    g.frames(3);
    EXPECT_EQ(gs().basket_at, c.want);
}

using K = GameKey;
INSTANTIATE_TEST_SUITE_P(
    Grid, GamepadSteps,
    ::testing::Values(StepCase{"left_upper_down", K::zone0, {K::down}, 1},
                      StepCase{"left_upper_right", K::zone0, {K::right}, 2},
                      StepCase{"left_upper_up_stays", K::zone0, {K::up}, 0},
                      StepCase{"left_upper_left_stays", K::zone0, {K::left}, 0},
                      StepCase{"left_lower_up", K::zone1, {K::up}, 0},
                      StepCase{"left_lower_right", K::zone1, {K::right}, 3},
                      StepCase{"right_upper_left", K::zone2, {K::left}, 0},
                      StepCase{"right_upper_down", K::zone2, {K::down}, 3},
                      StepCase{"right_lower_left", K::zone3, {K::left}, 1},
                      StepCase{"right_lower_up", K::zone3, {K::up}, 2},
                      // Both halves of a diagonal in one frame add up.
                      StepCase{"right_lower_up_and_left", K::zone3, {K::up, K::left}, 0},
                      StepCase{"left_upper_down_and_right", K::zone0, {K::down, K::right}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GamepadKeys, StepsRespectTheBasketLock) {
    in_play();
    keys({K::zone0});
    gs().basket_locked = true;
    keys({K::down});
    EXPECT_EQ(gs().held_spot, 0);
}

TEST_F(GamepadKeys, ConfirmStartsTheGameAndThePlayFromTheTitleAndTheMap) {
    g.open("title");
    keys({K::confirm});
    g.frames(12);
    EXPECT_EQ(world().room(), "map");
    keys({K::confirm});
    g.frames(7);
    EXPECT_EQ(world().room(), "play");
}

TEST_F(GamepadKeys, ConfirmInPlayPressesNothing) {
    in_play();
    const int life = gs().lives;
    keys({K::confirm});
    g.frames(12);
    EXPECT_EQ(world().room(), "play");
    EXPECT_FALSE(world().exists<ExitDialog>());
    EXPECT_EQ(gs().lives, life);
}

TEST_F(GamepadKeys, ConfirmOnTheWinScreenGoesOnOnlyOnceItsButtonIsUp) {
    in_play();
    gs().caught = target_eggs(gs());
    g.frame();
    ASSERT_TRUE(world().exists<OutcomeButton>());
    // Still held from the play as the screen comes up: not taken as a choice.
    keys({K::confirm});
    g.frames(12);
    EXPECT_EQ(world().room(), "play");
    keys({K::confirm});
    g.frames(11);
    EXPECT_EQ(world().room(), "map") << "the next button goes to the map page of the new level";
}

TEST_F(GamepadKeys, ConfirmOnTheFailScreenRetries) {
    in_play();
    gs().lives = 3;
    gs().stopped = true;  // the clock ran out
    g.frames(6);
    ASSERT_TRUE(world().exists<OutcomeButton>());
    keys({K::confirm});
    g.frames(11);
    EXPECT_EQ(world().room(), "play");
    EXPECT_EQ(gs().lives, 2);
    EXPECT_FALSE(gs().stopped) << "a fresh play";
}

TEST_F(GamepadKeys, PauseOpensTheExitDialogInPlayAndConfirmResumes) {
    in_play();
    keys({K::pause});
    ASSERT_EQ(world().count<ExitDialog>(), 1);
    keys({K::pause});
    EXPECT_EQ(world().count<ExitDialog>(), 1) << "one dialog, not a second over it";
    EXPECT_FALSE(world().exists<Basket>()) << "play is frozen";
    keys({K::confirm});
    g.frames(6);
    EXPECT_EQ(world().count<ExitDialog>(), 0);
    EXPECT_TRUE(world().exists<Basket>());
    EXPECT_EQ(world().room(), "play");
}

TEST_F(GamepadKeys, CancelPicksAShelfInPlayAndIsTheBackKeyElsewhere) {
    in_play();
    keys({K::zone3, K::cancel});  // what a pad's B button sends
    EXPECT_EQ(gs().basket_at, 3);
    EXPECT_FALSE(world().exists<ExitDialog>());
    EXPECT_FALSE(g.hp.device.ended);
    // Over the exit dialog it is the back key again, as Escape is.
    keys({K::pause});
    keys({K::cancel});
    EXPECT_EQ(world().room(), "play");
    EXPECT_FALSE(g.hp.device.ended);

    g.open("map");
    g.frame();
    keys({K::pause});
    EXPECT_FALSE(world().exists<ExitDialog>()) << "pause belongs to play";
    EXPECT_FALSE(g.hp.device.ended);
    keys({K::zone3, K::cancel});
    EXPECT_TRUE(g.hp.device.ended) << "the back key ends the game outside play";
}

}  // namespace
}  // namespace eggfall
