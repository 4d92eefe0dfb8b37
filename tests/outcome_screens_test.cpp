// The win and fail screens say what happened, and their buttons leave the picture whole.
#include <gtest/gtest.h>

#include <string>

#include "data/level_table.hpp"
#include "items/item.hpp"
#include "items/item_commands.hpp"
#include "platform/headless/recording_renderer.hpp"
#include "play/fail_screen.hpp"
#include "play/outcome_button.hpp"
#include "play/target_controller.hpp"
#include "play/target_tracker.hpp"
#include "play/win_screen.hpp"
#include "tests/test_support.hpp"

namespace eggfall {
namespace {

using testing::HeadlessGame;

// Drives a headless game into each way a level can end and checks the resulting screen through
// instance boxes and recorded drawing. Each test opens the play room, waits for the target
// controller, then writes game state directly instead of playing, and runs 25 frames for the end
// screen to appear. The parameterised test covers layout and captions for the three endings; the
// other two cover the win totals and the coin balance under the continue button.
struct OutcomeCase {
    const char* name;
    const char* how;  // "win", "time" or "eggs"
    // Must match one of the three captions listed in the test, because those that differ from it
    // are expected to be absent.
    const char* caption;
    double w, h;
};

// What a failure message and the test list show of the case.
void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name << " " << c.w << "x" << c.h; }

class OutcomeScreens : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(OutcomeScreens, SayWhatHappenedAndKeepThePictureClearOfTheButtons) {
    const OutcomeCase c = GetParam();
    HeadlessGame g(1, HeadlessPlatform::AdsMode::scripted, c.w, c.h);
    g.open("play");
    g.frames(2);
    // The ending is forced only once the controller exists; the bound of 300 frames keeps a play
    // that never creates it from hanging the test.
    for (int i = 0; i < 300 && !g.world().exists<TargetController>(); ++i) g.frame();
    const std::string how = c.how;
    if (how == "win") g.gs().caught = target_eggs(g.gs());
    if (how == "time") g.gs().stopped = true;
    // Reaching the allowance exactly is enough to end the level; it need not be exceeded.
    if (how == "eggs") g.gs().broken = level_table()[g.gs().level].break_allowance;
    g.frames(25);  // everything has come up
    // Both branches are cast to the base pointer so the conditional has one type. A screen that
    // did not appear stays null and stops the test at the assertion below.
    Instance* picture = how == "win" ? static_cast<Instance*>(g.world().first<WinScreen>())
                                     : static_cast<Instance*>(g.world().first<FailScreen>());
    ASSERT_NE(picture, nullptr);
    const Box pb = *World::picture_box(*picture);
    int buttons = 0;
    g.world().each<OutcomeButton>([&](OutcomeButton& b) {
        ++buttons;
        // y grows downwards, so a button clears the picture when its top is at or below the
        // picture's bottom.
        EXPECT_GE(World::picture_box(b)->top, pb.bottom)
            << "button " << b.frame() << " covers the picture";
    });
    // With no buttons the loop above would check nothing and pass.
    EXPECT_GE(buttons, 1);
    RecordingRenderer r;
    g.game->draw(r);
    const auto* caption = r.find_text(c.caption);
    ASSERT_NE(caption, nullptr);
    EXPECT_LT(caption->y, pb.top) << "above the picture";
    EXPECT_GT(caption->y, 10) << "inside the view";
    // Compared as strings, since comparing the two char pointers would test addresses, not text.
    for (const char* other : {"Well done!", "Time's up!", "Too many broken eggs!"})
        if (std::string(other) != c.caption) {
            EXPECT_EQ(r.find_text(other), nullptr) << other;
        }
}

// The win screen tells the result: the eggs caught and the coins the level's items gave (coins
// the player had before do not count), each on its plate, clear of the next button and of the
// view's edges.
TEST(OutcomeWin, ShowsTheEggsCaughtAndTheCoinsEarned) {
    for (const double w : {800.0, 1280.0}) {
        HeadlessGame g(1, HeadlessPlatform::AdsMode::scripted, w, 480);
        g.open("play");
        g.frames(2);
        for (int i = 0; i < 300 && !g.world().exists<TargetController>(); ++i) g.frame();
        // A starting balance separates the total from the earnings: 40 plus 15 from the three
        // catches makes 55, while the screen must show only +15.
        g.gs().coins = 40;
        for (int shelf : {0, 2, 3}) {
            std::string error;
            ASSERT_TRUE(catch_command(*g.game, item_coins, shelf, error)) << error;
        }
        // Seven over the target, so showing the target instead of the real count would fail.
        const int caught_eggs = target_eggs(g.gs()) + 7;
        g.gs().caught = caught_eggs;
        g.frames(25);
        WinScreen* win = g.world().first<WinScreen>();
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(g.gs().coins, 55);
        EXPECT_EQ(g.gs().coins_earned, 15);
        RecordingRenderer r;
        g.game->draw(r);
        const std::string caught = "Caught " + std::to_string(caught_eggs);
        const auto* eggs = r.find_text(caught);
        const auto* coins = r.find_text("+15 coins");
        ASSERT_NE(eggs, nullptr) << caught;
        ASSERT_NE(coins, nullptr);
        OutcomeButton* next = g.world().first<OutcomeButton>();
        ASSERT_NE(next, nullptr);
        const Box nb = *World::picture_box(*next);
        for (const auto* t : {eggs, coins}) {
            // The plates share the button's height, so they must clear it sideways: wholly left or
            // wholly right of it.
            EXPECT_TRUE(t->box.right <= nb.left || t->box.left >= nb.right) << t->text;
            EXPECT_GE(t->box.left, 0);
            EXPECT_LE(t->box.right, g.gs().VIEW_WIDTH);
            EXPECT_NEAR(t->y, next->y, 2) << "beside the button";
        }
        // The check above accepts either side; these two fix eggs on the left and coins on the
        // right.
        EXPECT_LT(eggs->x, next->x);
        EXPECT_GT(coins->x, next->x);
    }
}

// The coin continue tells the player what they have to pay with.
TEST(OutcomeCoinContinue, ShowsTheBalanceUnderItsButton) {
    HeadlessGame g;
    g.open("play");
    g.frames(2);
    for (int i = 0; i < 300 && !g.world().exists<TargetController>(); ++i) g.frame();
    // Set before the level stops, so the balance is in place when the fail screen comes up.
    g.gs().coins = 80;
    g.gs().stopped = true;  // the clock ran out; no video is ready with scripted ads
    g.frames(25);
    OutcomeButton* coin = nullptr;
    g.world().each<OutcomeButton>([&](OutcomeButton& b) {
        // The fail screen may hold several buttons, so the coin one is picked by its frame.
        if (b.frame() == OutcomeButton::coin_continue) coin = &b;
    });
    ASSERT_NE(coin, nullptr);
    RecordingRenderer r;
    g.game->draw(r);
    const auto* balance = r.find_text("You have 80 coins");
    ASSERT_NE(balance, nullptr);
    EXPECT_NEAR(balance->x, coin->x, 1);
    EXPECT_GT(balance->y, World::picture_box(*coin)->bottom);
    EXPECT_LT(balance->y, g.gs().VIEW_HEIGHT);
}

// The first field of each case becomes the test's name suffix, so it must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Ends, OutcomeScreens,
    ::testing::Values(OutcomeCase{"win_hd", "win", "Well done!", 1280, 720},
                      OutcomeCase{"win_small", "win", "Well done!", 800, 480},
                      OutcomeCase{"time_hd", "time", "Time's up!", 1280, 720},
                      OutcomeCase{"time_tablet", "time", "Time's up!", 1024, 768},
                      OutcomeCase{"eggs_hd", "eggs", "Too many broken eggs!", 1280, 720},
                      OutcomeCase{"eggs_phone", "eggs", "Too many broken eggs!", 2400, 1080}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace eggfall
