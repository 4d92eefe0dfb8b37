// The outcome of a level: the win and fail decisions, the group of six levels, the win and
// fail screens with their buttons, and what each button does, through the real frame loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ads/ads_controller.hpp"
#include "data/level_table.hpp"
#include "meta/level_page.hpp"
#include "meta/save_file.hpp"
#include "play/break_counter.hpp"
#include "play/fail_screen.hpp"
#include "play/outcome_button.hpp"
#include "play/target_controller.hpp"
#include "play/target_tracker.hpp"
#include "play/win_screen.hpp"
#include "tests/test_support.hpp"
#include "ui/play_backdrop.hpp"

namespace eggfall {
namespace {

using testing::HeadlessGame;

bool has_op(const std::vector<RecordedOp>& ops, const std::string& op,
            const std::string& name = "") {
    return std::any_of(ops.begin(), ops.end(),
                       [&](const RecordedOp& o) { return o.op == op && o.name == name; });
}

class OutcomeLevel : public ::testing::Test {
protected:
    GameState& gs() { return g.gs(); }
    World& world() { return g.world(); }
    double W() { return gs().VIEW_WIDTH; }
    double H() { return gs().VIEW_HEIGHT; }

    // Opens the play room at `level` of the group that starts at `start`, and runs it until
    // play is running (past the level start preview, where this build has one).
    void start_level(int level, int start) {
        gs().level = level;
        gs().group_first = start;
        gs().group_last = start + 5;
        g.open("play");
        g.frames(2);
        for (int i = 0; i < 300 && !world().exists<TargetController>(); ++i) g.frame();
        ASSERT_TRUE(world().exists<TargetController>()) << "play never ran";
        ASSERT_FALSE(gs().stopped);
    }

    // The frame in which the target is reached.
    void win() {
        gs().caught = target_eggs(gs());
        g.frame();
    }
    // The frame after the clock ran out (the clock raises `stop`).
    void time_out() {
        gs().stopped = true;
        g.frame();
    }
    // The broken-egg allowance is used up: the counter stops the level, the check then fails it.
    void break_all() {
        gs().broken = level_table()[gs().level].break_allowance;
        g.frames(2);
    }

    // The buttons as (frame, x relative to the view centre), left to right.
    std::vector<std::pair<int, double>> buttons() {
        std::vector<std::pair<int, double>> out;
        world().each<OutcomeButton>([&](OutcomeButton& b) {
            out.push_back({b.frame(), b.x - W() / 2});
        });
        std::sort(out.begin(), out.end(),
                  [](const auto& a, const auto& b) { return a.second < b.second; });
        return out;
    }
    OutcomeButton* button(int frame) {
        OutcomeButton* found = nullptr;
        world().each<OutcomeButton>([&](OutcomeButton& b) {
            if (b.frame() == frame) found = &b;
        });
        return found;
    }
    // Lets the buttons come to rest, taps the one showing `frame` and waits out its delay.
    void press(int frame) {
        g.frames(5);
        OutcomeButton* b = button(frame);
        ASSERT_NE(b, nullptr) << "no button with frame " << frame;
        g.tap(b->x, b->y);
        g.frames(10);
    }

    // The save file as a new run would read it.
    GameState saved() {
        // What the game handed over to be saved is on the disk.
        save_flush(*g.game);
        HeadlessPlatform hp(g.dir.path(), 7);
        hp.device.echo_log = false;
        Platform p = hp.platform();
        Game fresh(p);
        load_game(fresh);
        return fresh.state;
    }

    HeadlessGame g;
};

// ---- The outcome check -------------------------------------------------------------------

struct WinCase {
    const char* name;
    int level, start;
    bool stopped_same_frame;  // the clock or the counter stopped the level in the same frame
    int want_level, want_start, want_end;
};

// What a failure message and the test list show of the case.
void PrintTo(const WinCase& c, std::ostream* os) { *os << c.name; }

class OutcomeWin : public OutcomeLevel, public ::testing::WithParamInterface<WinCase> {};

TEST_P(OutcomeWin, AdvancesTheLevelAndGroupAndSavesBeforeTheScreen) {
    const WinCase c = GetParam();
    start_level(c.level, c.start);
    gs().lives = 3;
    gs().coins = 17;
    gs().caught = target_eggs(gs());
    if (c.stopped_same_frame) gs().stopped = true;
    g.hp.audio.take_ops();
    g.frame();

    EXPECT_TRUE(gs().target_reached);
    EXPECT_TRUE(gs().stopped);
    EXPECT_EQ(gs().level, c.want_level);
    EXPECT_EQ(gs().group_first, c.want_start);
    EXPECT_EQ(gs().group_last, c.want_end);
    EXPECT_EQ(gs().lives, 3);  // a win costs no life
    EXPECT_EQ(world().count<FailScreen>(), 0);
    EXPECT_EQ(world().count<WinScreen>(), 1);
    EXPECT_EQ(buttons(), (std::vector<std::pair<int, double>>{{OutcomeButton::next, 0}}));

    const GameState file = saved();
    EXPECT_EQ(file.level, c.want_level);
    EXPECT_EQ(file.group_first, c.want_start);
    EXPECT_EQ(file.group_last, c.want_end);
    EXPECT_EQ(file.lives, 3);
    EXPECT_EQ(file.coins, 17);

    // Play is frozen and the music stopped; the background still draws behind the picture.
    EXPECT_FALSE(world().exists<TargetController>());
    EXPECT_FALSE(world().exists<BreakCounter>());
    EXPECT_TRUE(world().exists<PlayBackdrop>());
    const auto ops = g.hp.audio.take_ops();
    EXPECT_TRUE(has_op(ops, "stop", "play_song"));
    EXPECT_TRUE(has_op(ops, "play", "win_jingle"));
    EXPECT_FALSE(has_op(ops, "stop_all"));

    // The frozen check does not run again: more frames change nothing.
    g.frames(30);
    EXPECT_EQ(gs().level, c.want_level);
}

INSTANTIATE_TEST_SUITE_P(
    OutcomeCases, OutcomeWin,
    ::testing::Values(WinCase{"Level1", 1, 1, false, 2, 1, 6},
                      WinCase{"Level5OnlyAdvances", 5, 1, false, 6, 1, 6},
                      WinCase{"Level6OpensGroup7to12", 6, 1, false, 7, 7, 12},
                      WinCase{"Level12OpensGroup13to18", 12, 7, false, 13, 13, 18},
                      WinCase{"TargetAndStopInOneFrameIsAWin", 3, 1, true, 4, 1, 6},
                      WinCase{"TargetAndStopAtGroupEnd", 6, 1, true, 7, 7, 12},
                      // A damaged save put the level past its group: the win puts it right.
                      WinCase{"LevelBeyondItsGroup", 9, 1, false, 10, 7, 12},
                      WinCase{"GroupEndBeyondItsGroup", 12, 1, false, 13, 13, 18}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OutcomeLevel, EggsPastTheTargetWinToo) {
    start_level(2, 1);
    gs().caught = target_eggs(gs()) + 40;
    g.frame();
    EXPECT_TRUE(gs().target_reached);
    EXPECT_EQ(gs().level, 3);
}

TEST_F(OutcomeLevel, OneEggShortIsNeitherWinNorFail) {
    start_level(4, 1);
    gs().caught = target_eggs(gs()) - 1;
    g.frames(20);
    EXPECT_FALSE(gs().target_reached);
    EXPECT_FALSE(gs().stopped);
    EXPECT_EQ(gs().level, 4);
    EXPECT_TRUE(world().exists<TargetController>());
    EXPECT_EQ(world().count<OutcomeButton>(), 0);
}

TEST_F(OutcomeLevel, WithTheSoundOffTheWinIsSilentButTheMusicStillStops) {
    start_level(1, 1);
    gs().sound_off = 1;
    g.hp.audio.take_ops();
    win();
    const auto ops = g.hp.audio.take_ops();
    EXPECT_FALSE(has_op(ops, "play", "win_jingle"));
    EXPECT_TRUE(has_op(ops, "stop", "play_song"));
}

TEST_F(OutcomeLevel, AStopWithoutLivesShowsNoFailScreen) {
    start_level(3, 1);
    gs().lives = 0;
    time_out();
    g.frames(5);
    EXPECT_EQ(world().count<FailScreen>(), 0);
    EXPECT_TRUE(world().exists<TargetController>());
}

TEST_F(OutcomeLevel, FailScreenFreezesPlayPausesSoundsAndKeepsTheAdsControllerAwake) {
    start_level(3, 1);
    g.hp.audio.take_ops();
    time_out();
    EXPECT_FALSE(gs().target_reached);
    EXPECT_EQ(gs().level, 3);
    EXPECT_EQ(world().count<FailScreen>(), 1);
    EXPECT_FALSE(world().exists<TargetController>());
    EXPECT_TRUE(world().exists<PlayBackdrop>());
    EXPECT_TRUE(world().exists<AdsController>());
    const auto ops = g.hp.audio.take_ops();
    EXPECT_TRUE(has_op(ops, "stop", "play_song"));
    EXPECT_TRUE(has_op(ops, "pause_all"));
    EXPECT_TRUE(has_op(ops, "play", "fail_jingle"));
    // Paused before the picture's sound, so that the sound itself is heard.
    const auto pause = std::find_if(ops.begin(), ops.end(),
                                    [](const RecordedOp& o) { return o.op == "pause_all"; });
    const auto fail = std::find_if(ops.begin(), ops.end(),
                                   [](const RecordedOp& o) { return o.name == "fail_jingle"; });
    EXPECT_LT(pause - ops.begin(), fail - ops.begin());
}

// ---- The pictures and buttons come up from below the view ---------------------------------

TEST_F(OutcomeLevel, PicturesAndButtonsRiseToTheirRestingHeights) {
    start_level(1, 1);
    win();
    WinScreen* pic = world().first<WinScreen>();
    ASSERT_NE(pic, nullptr);
    EXPECT_DOUBLE_EQ(pic->x, W() / 2);
    EXPECT_DOUBLE_EQ(pic->y, H() + 50);
    OutcomeButton* next = button(OutcomeButton::next);
    ASSERT_NE(next, nullptr);
    EXPECT_DOUBLE_EQ(next->y, H() + 50);
    EXPECT_EQ(next->depth, -3);
    g.frames(5);
    EXPECT_DOUBLE_EQ(next->y, H() - 100);
    g.frames(9);
    EXPECT_DOUBLE_EQ(pic->y, H() - 370);
    g.frames(20);
    EXPECT_DOUBLE_EQ(pic->y, H() - 370);
    EXPECT_DOUBLE_EQ(next->y, H() - 100);
    EXPECT_EQ(next->frame(), OutcomeButton::next);  // the picture does not animate
}

TEST_F(OutcomeLevel, FailPictureRestsThirtyPixelsLowerThanTheWinPicture) {
    start_level(1, 1);
    time_out();
    FailScreen* pic = world().first<FailScreen>();
    ASSERT_NE(pic, nullptr);
    EXPECT_DOUBLE_EQ(pic->x, W() / 2);
    g.frames(12);
    EXPECT_DOUBLE_EQ(pic->y, H() - 310);
    g.frames(1);
    EXPECT_DOUBLE_EQ(pic->y, H() - 340);
    g.frames(10);
    EXPECT_DOUBLE_EQ(pic->y, H() - 340);
    for (auto [frame, dx] : buttons()) EXPECT_DOUBLE_EQ(button(frame)->y, H() - 100);
}

// ---- Which buttons the fail screen offers -------------------------------------------------

struct FailCase {
    const char* name;
    bool by_broken_eggs;
    int coins;
    bool video;
    std::vector<std::pair<int, double>> want;
};

void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }

class OutcomeFailButtons : public OutcomeLevel, public ::testing::WithParamInterface<FailCase> {};

TEST_P(OutcomeFailButtons, OfferTheContinueOnlyAfterTheClockRanOut) {
    const FailCase& c = GetParam();
    start_level(2, 1);
    gs().coins = c.coins;
    g.hp.scripted_ads.rewarded_ready = c.video;
    if (c.by_broken_eggs) break_all();
    else time_out();
    EXPECT_EQ(world().count<FailScreen>(), 1);
    EXPECT_EQ(buttons(), c.want);
}

constexpr int kMap = OutcomeButton::map, kRetry = OutcomeButton::retry,
              kVideo = OutcomeButton::video_continue, kCoins = OutcomeButton::coin_continue;

INSTANTIATE_TEST_SUITE_P(
    OutcomeCases, OutcomeFailButtons,
    ::testing::Values(
        FailCase{"BrokenEggsRichWithVideo", true, 500, true, {{kMap, -150}, {kRetry, 150}}},
        FailCase{"BrokenEggsPoor", true, 0, false, {{kMap, -150}, {kRetry, 150}}},
        FailCase{"TimeUpExactly50Coins", false, 50, false, {{kMap, -150}, {kRetry, 150}}},
        FailCase{"TimeUp51Coins", false, 51, false, {{kMap, -250}, {kRetry, 0}, {kCoins, 250}}},
        FailCase{
            "TimeUpVideoBeatsCoins", false, 500, true, {{kMap, -250}, {kRetry, 0}, {kVideo, 250}}},
        FailCase{"TimeUpVideoNoCoins", false, 0, true, {{kMap, -250}, {kRetry, 0}, {kVideo, 250}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- What the buttons do -----------------------------------------------------------------

TEST_F(OutcomeLevel, RetryWithLivesToSpareRestartsTheSameLevel) {
    start_level(4, 1);
    gs().lives = 2;
    gs().caught = 33;
    time_out();
    press(OutcomeButton::retry);
    EXPECT_EQ(gs().lives, 1);
    EXPECT_EQ(gs().level, 4);
    EXPECT_EQ(world().room(), "play");
    // A fresh play: counts reset, no screen, nothing frozen.
    EXPECT_EQ(gs().caught, 0);
    EXPECT_FALSE(gs().stopped);
    EXPECT_EQ(world().count<FailScreen>(), 0);
    EXPECT_EQ(world().count<OutcomeButton>(), 0);
    EXPECT_TRUE(world().exists<TargetController>());
    EXPECT_EQ(saved().lives, 1);
    EXPECT_EQ(saved().level, 4);
}

struct LastLifeCase {
    const char* name;
    int frame;
    int want_level;
};

void PrintTo(const LastLifeCase& c, std::ostream* os) { *os << c.name; }

class OutcomeLastLife : public OutcomeLevel, public ::testing::WithParamInterface<LastLifeCase> {};

TEST_P(OutcomeLastLife, SpendsItAndGoesToTheMap) {
    const LastLifeCase c = GetParam();
    start_level(10, 7);
    gs().lives = 1;
    time_out();
    press(c.frame);
    EXPECT_EQ(gs().lives, 0);
    EXPECT_EQ(gs().level, c.want_level);
    EXPECT_EQ(gs().group_first, 7);
    EXPECT_EQ(world().room(), map_page_of_level(c.want_level));
    EXPECT_EQ(world().count<FailScreen>(), 0);
    const GameState file = saved();
    EXPECT_EQ(file.lives, 0);
    EXPECT_EQ(file.level, c.want_level);
    EXPECT_EQ(file.group_first, 7);
    EXPECT_EQ(file.group_last, 12);
}

INSTANTIATE_TEST_SUITE_P(
    OutcomeCases, OutcomeLastLife,
    ::testing::Values(LastLifeCase{"RetryFallsBackToTheGroupStart", OutcomeButton::retry, 7},
                      LastLifeCase{"MapKeepsTheLevel", OutcomeButton::map, 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OutcomeLevel, BackToTheMapSpendsOneLifeAndOpensThePageOfTheLevel) {
    start_level(35, 31);
    gs().lives = 4;
    break_all();
    press(OutcomeButton::map);
    EXPECT_EQ(gs().lives, 3);
    EXPECT_EQ(gs().level, 35);
    EXPECT_EQ(world().room(), "map1");
    EXPECT_EQ(saved().lives, 3);
}

TEST_F(OutcomeLevel, AButtonActsTenFramesAfterTheLastTapAndOnlyOnce) {
    start_level(2, 1);
    gs().lives = 3;
    time_out();
    g.frames(5);
    OutcomeButton* b = button(OutcomeButton::retry);
    ASSERT_NE(b, nullptr);
    const double bx = b->x, by = b->y;
    g.hp.audio.take_ops();
    g.tap(bx, by);
    EXPECT_TRUE(has_op(g.hp.audio.take_ops(), "play", "click"));
    g.frames(5);
    g.tap(bx, by);  // a second tap starts the delay again
    g.frames(9);
    EXPECT_EQ(gs().lives, 3);
    EXPECT_EQ(world().room(), "play");
    EXPECT_EQ(world().count<FailScreen>(), 1);
    g.frame();
    EXPECT_EQ(gs().lives, 2);
    EXPECT_EQ(world().count<FailScreen>(), 0);
    g.frames(30);
    EXPECT_EQ(gs().lives, 2);
}

TEST_F(OutcomeLevel, WithTheSoundOffATapIsSilent) {
    start_level(2, 1);
    gs().sound_off = 1;
    time_out();
    g.frames(5);
    OutcomeButton* b = button(OutcomeButton::map);
    ASSERT_NE(b, nullptr);
    g.hp.audio.take_ops();
    g.tap(b->x, b->y);
    EXPECT_FALSE(has_op(g.hp.audio.take_ops(), "play", "click"));
}

TEST_F(OutcomeLevel, CoinContinueResumesTheLevelAtOnceAndSavesNothing) {
    start_level(3, 1);
    gs().coins = 120;
    save_game(*g.game);
    gs().caught = 40;
    gs().broken = 2;
    gs().wave = 3;
    time_out();
    g.hp.audio.take_ops();
    press(OutcomeButton::coin_continue);

    EXPECT_EQ(gs().coins, 70);
    EXPECT_FALSE(gs().stopped);
    EXPECT_FALSE(gs().target_reached);
    // The clock holds 15 seconds less what it has counted since.
    EXPECT_LE(gs().time_left, 15 * F);
    EXPECT_GE(gs().time_left, 15 * F - 2);
    EXPECT_EQ(world().room(), "play");
    EXPECT_EQ(world().count<FailScreen>(), 0);
    EXPECT_EQ(world().count<OutcomeButton>(), 0);
    EXPECT_TRUE(world().exists<TargetController>());
    EXPECT_TRUE(world().exists<BreakCounter>());
    // The play goes on from where it stopped.
    EXPECT_EQ(gs().caught, 40);
    EXPECT_EQ(gs().broken, 2);
    EXPECT_EQ(gs().wave, 3);
    const auto ops = g.hp.audio.take_ops();
    EXPECT_TRUE(has_op(ops, "loop", "play_song"));
    EXPECT_FALSE(has_op(ops, "resume_all"));
    EXPECT_EQ(saved().coins, 120);

    // The clock can run out again, and the continue is offered again.
    time_out();
    EXPECT_EQ(world().count<FailScreen>(), 1);
    EXPECT_EQ(buttons(),
              (std::vector<std::pair<int, double>>{{kMap, -250}, {kRetry, 0}, {kCoins, 250}}));
}

// The offer needs more than 50 coins; once made, the button only keeps the coins from going
// below 0 should they have changed under it (a script can do that).
TEST_F(OutcomeLevel, CoinContinueButtonPaysDownToNoCoinsButNeverBelow) {
    struct Case {
        int coins_at_tap;
        bool continues;
        int coins_after;
    } cases[] = {{50, true, 0}, {49, false, 49}, {0, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins_at_tap);
        start_level(3, 1);
        gs().coins = 51;
        time_out();
        ASSERT_NE(button(OutcomeButton::coin_continue), nullptr);
        gs().coins = c.coins_at_tap;
        press(OutcomeButton::coin_continue);
        EXPECT_EQ(gs().coins, c.coins_after);
        EXPECT_EQ(gs().stopped, !c.continues);
        EXPECT_EQ(world().count<FailScreen>(), c.continues ? 0 : 1);
    }
}

TEST_F(OutcomeLevel, CoinContinueWithTheMusicOffStartsNoMusic) {
    start_level(3, 1);
    gs().coins = 60;
    gs().music_off = 1;
    time_out();
    g.hp.audio.take_ops();
    press(OutcomeButton::coin_continue);
    EXPECT_EQ(gs().coins, 10);
    EXPECT_FALSE(has_op(g.hp.audio.take_ops(), "loop", "play_song"));
}

TEST_F(OutcomeLevel, VideoContinueAsksForTheVideoOnlyWhileOneIsLoaded) {
    start_level(3, 1);
    g.hp.scripted_ads.rewarded_ready = true;
    time_out();
    g.hp.take_ad_ops();
    press(OutcomeButton::video_continue);
    EXPECT_EQ(gs().reward, reward_continue);
    auto ads = g.hp.take_ad_ops();
    EXPECT_TRUE(has_op(ads, "show_rewarded"));
    // The screen waits for the reward; nothing else changes.
    EXPECT_EQ(world().count<FailScreen>(), 1);
    EXPECT_TRUE(gs().stopped);

    // The video went away meanwhile: the tap asks for nothing and the screen stays.
    g.hp.scripted_ads.rewarded_ready = false;
    gs().reward = reward_none;
    press(OutcomeButton::video_continue);
    EXPECT_EQ(gs().reward, reward_continue);
    EXPECT_FALSE(has_op(g.hp.take_ad_ops(), "show_rewarded"));
    EXPECT_EQ(world().count<FailScreen>(), 1);
    EXPECT_EQ(world().room(), "play");
}

// ---- The next button ----------------------------------------------------------------------

struct NextCase {
    const char* name;
    int level, start;
    bool interstitial;
    int want_level;
};

void PrintTo(const NextCase& c, std::ostream* os) { *os << c.name; }

class OutcomeNext : public OutcomeLevel, public ::testing::WithParamInterface<NextCase> {};

// The room change cuts the frame: the outcome check, unfrozen by the button, must not run
// again in the old room, or the level would advance twice.
TEST_P(OutcomeNext, AdvancesTheLevelExactlyOnceAndOpensItsPage) {
    const NextCase c = GetParam();
    start_level(c.level, c.start);
    g.hp.scripted_ads.interstitial_ready = c.interstitial;
    win();
    ASSERT_EQ(gs().level, c.want_level);
    g.hp.take_ad_ops();
    press(OutcomeButton::next);
    EXPECT_EQ(world().room(), map_page_of_level(c.want_level));
    EXPECT_EQ(has_op(g.hp.take_ad_ops(), "show_interstitial"), c.interstitial);
    g.frames(200);
    EXPECT_EQ(gs().level, c.want_level);
    EXPECT_EQ(saved().level, c.want_level);
    EXPECT_FALSE(world().exists<TargetController>());
}

INSTANTIATE_TEST_SUITE_P(OutcomeCases, OutcomeNext,
                         ::testing::Values(NextCase{"Level1", 1, 1, false, 2},
                                           NextCase{"Level1WithAnAd", 1, 1, true, 2},
                                           NextCase{"Level30OpensTheSecondPage", 30, 25, false, 31},
                                           NextCase{"Level6", 6, 1, true, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace eggfall
