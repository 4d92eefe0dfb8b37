// The title screen, the map pages and their arrows, the play button, the unlock announcement,
// the lives shop and the hearts, driven through the real frame loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/ads_controller.hpp"
#include "core/game.hpp"
#include "meta/gift_box.hpp"
#include "meta/level_block.hpp"
#include "meta/level_page.hpp"
#include "meta/lives_shop.hpp"
#include "meta/map_backdrop.hpp"
#include "meta/page_arrow.hpp"
#include "meta/play_button.hpp"
#include "meta/save_file.hpp"
#include "meta/save_repair.hpp"
#include "meta/shop_button.hpp"
#include "meta/shop_close_button.hpp"
#include "meta/start_button.hpp"
#include "meta/unlock_board.hpp"
#include "meta/unlock_picture.hpp"
#include "meta/unlock_selection.hpp"
#include "platform/headless/recording_renderer.hpp"
#include "tests/test_support.hpp"
#include "ui/coin_counter.hpp"
#include "ui/heart.hpp"
#include "ui/level_number.hpp"

namespace eggfall {
namespace {

using testing::HeadlessGame;

// Gtest builds a new fixture for each test, so no test inherits another's game. The game carries
// on between the steps of one test, though: arrows stay once made, and recorded sounds pile up
// until they are taken.
class MetaMap : public ::testing::Test {
protected:
    HeadlessGame g{5};
    double W() { return g.gs().VIEW_WIDTH; }
    double H() { return g.gs().VIEW_HEIGHT; }
    const std::string& room() { return g.world().room(); }

    // The arrows are made once per run; make them here so that opening a page in a test does
    // not also jump to the current level's page.
    void make_arrows() {
        // Level 1 belongs to the first page, so the jump the arrows make when they are created
        // leads nowhere. The two frames let that jump be spent before the test's own level comes
        // back; restoring it earlier would send the room off to that level's page.
        const int level = g.gs().level;
        g.gs().level = 1;
        g.open("map");
        g.frames(2);
        g.gs().level = level;
    }
    // Opens a page and lets its blocks and boxes take their looks.
    void open_page(const std::string& page) {
        // The arrows travel from room to room, so this makes them at most once while they can be
        // found. A test that wants to see the jump itself must not come through here.
        if (!g.world().exists<PageArrow>()) make_arrows();
        g.open(page);
        g.frames(2);
    }
    // The two arrows share a type and are told apart by their frame: 0 is forward, 1 is back. The
    // result is null when no such arrow is found, which includes arrows frozen under the lives
    // shop, so call this on a running page.
    PageArrow* arrow(int frame) {
        PageArrow* found = nullptr;
        g.world().each<PageArrow>([&](PageArrow& a) {
            if (a.frame() == frame) found = &a;
        });
        return found;
    }
    // Taking the recorded operations also empties the record. Tests call this once to throw away
    // what came before and again to read just what the next steps caused.
    std::vector<RecordedOp> sounds() { return g.hp.audio.take_ops(); }
    // Both fields must match exactly. An operation without a sound name, such as stop_all, is
    // counted by passing an empty name.
    static int count_op(const std::vector<RecordedOp>& ops, const std::string& op,
                        const std::string& name) {
        return static_cast<int>(std::count_if(ops.begin(), ops.end(), [&](const RecordedOp& o) {
            return o.op == op && o.name == name;
        }));
    }
    // The spot is measured from the bottom right corner of the view and not read from the button,
    // so the tap can be made even when the button is expected to do nothing. A tap runs one frame
    // itself, which matters wherever frames are counted after it.
    void tap_play() { g.tap(W() - 100, H() - 75); }
    // From the title screen through the start button to the first page.
    void start_from_title() {
        // A failed ASSERT leaves just this helper and not the test that called it, so a test goes
        // on after a failure here and its later checks may fail as well.
        ASSERT_EQ(room(), "title");
        StartButton* s = g.world().first<StartButton>();
        ASSERT_NE(s, nullptr);
        g.tap(s->x, s->y);
    }
};

TEST_F(MetaMap, TheGameOpensOnTheTitleAndTheStartButtonOpensTheFirstPage) {
    EXPECT_EQ(room(), "title");
    const auto at_start = sounds();
    EXPECT_EQ(count_op(at_start, "loop", "map_song"), 0) << "the title plays no music";
    start_from_title();
    // The frame of the tap is not part of the wait: nine more frames still show the title, and the
    // tenth opens the page.
    g.frames(9);
    EXPECT_EQ(room(), "title") << "the start button waits 10 frames";
    g.frame();
    EXPECT_EQ(room(), "map");
    const auto ops = sounds();
    EXPECT_EQ(count_op(ops, "play", "click"), 1);
    ASSERT_GE(ops.size(), 2u);
    // The page silences everything before its song begins, so stop_all is expected second to last,
    // with a single operation after it.
    EXPECT_EQ(ops[ops.size() - 2].op, "stop_all");
    EXPECT_EQ(count_op(ops, "loop", "map_song"), 1);
    EXPECT_EQ(g.world().count<LevelBlock>(), 30);
    EXPECT_EQ(g.world().count<Heart>(), 5);
    EXPECT_EQ(g.world().count<PageArrow>(), 2);
}

// The cases sit on both sides of page borders: 30 is the last level of map and 31 the first of
// map1. Level 511, reached after the last win, makes no jump and stays on map, although
// map_page_of_level gives map16 for it.
TEST_F(MetaMap, TheArrowsJumpOnceToThePageOfTheCurrentLevel) {
    struct Case {
        int level;
        const char* page;
    } cases[] = {{12, "map"},    {30, "map"},    {31, "map1"},   {45, "map1"},
                 {480, "map15"}, {481, "map16"}, {510, "map16"}, {511, "map"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The jump happens once per run, so each case needs a game of its own; the fixture's game
        // could show it for one level at most.
        HeadlessGame run(5);
        run.gs().level = c.level;
        StartButton* s = run.world().first<StartButton>();
        ASSERT_NE(s, nullptr);
        run.tap(s->x, s->y);
        run.frames(9);
        run.frame();
        ASSERT_EQ(run.world().room(), "map") << "the start button always opens map";
        // The first page is really entered before the jump: map is the room for one frame, and the
        // next frame moves on to the level's own page.
        run.frame();
        EXPECT_EQ(run.world().room(), c.page);
        run.frames(30);
        EXPECT_EQ(run.world().room(), c.page) << "the jump happens once";
    }
}

// A page holds 30 levels, so the page number is (level - 1) / 30 rounded down: 60 gives 1, 61
// gives 2 and 451 gives 15. Level 511 would give 17 but is kept on map16, and levels below 1 or
// above 511 give an empty name.
TEST_F(MetaMap, PageOfALevel) {
    struct Case {
        int level;
        const char* page;
    } cases[] = {{-3, ""},       {0, ""},        {1, "map"},     {30, "map"},
                 {31, "map1"},   {60, "map1"},   {61, "map2"},   {450, "map14"},
                 {451, "map15"}, {481, "map16"}, {511, "map16"}, {512, ""}};
    for (const Case& c : cases) EXPECT_EQ(map_page_of_level(c.level), c.page) << c.level;
}

TEST_F(MetaMap, RoomGotoOpensThePageOfTheCurrentLevelAndLogsImpossibleLevels) {
    make_arrows();
    g.gs().level = 511;
    goto_level_page(*g.game);
    g.game->settle_room_change();
    EXPECT_EQ(room(), "map16");
    g.gs().level = 0;
    // The lines are counted after the good jump, so the one extra line expected below can come
    // from level 0 alone. That call must also leave the room as it was.
    const size_t lines = g.hp.device.lines.size();
    goto_level_page(*g.game);
    g.game->settle_room_change();
    EXPECT_EQ(room(), "map16");
    EXPECT_EQ(g.hp.device.lines.size(), lines + 1);
}

TEST_F(MetaMap, BlocksShowPassedCurrentAndNotYetReached) {
    g.gs().level = 45;
    open_page("map1");
    std::vector<int> ids;
    g.world().each<LevelBlock>([&](LevelBlock& b) {
        ids.push_back(b.level);
        // Frame 0 is a passed level, 1 the current one and 2 a level still ahead. With level 45,
        // block 44 shows 0, block 45 shows 1 and block 46 shows 2.
        const int want = b.level < 45 ? 0 : b.level == 45 ? 1 : 2;
        EXPECT_EQ(b.frame(), want) << b.level;
    });
    ASSERT_EQ(ids.size(), 30u);
    // The numbers were collected in the order the world visits the blocks, so these two checks
    // also expect that order to run from the page's first level to its last.
    EXPECT_EQ(ids.front(), 31);
    EXPECT_EQ(ids.back(), 60);
}

TEST_F(MetaMap, AfterTheLastWinEveryBlockIsPassedAndPlayDoesNothing) {
    g.gs().level = 511;
    // With lives left, a working play button would open the play room; with none it would open the
    // shop. Both outcomes are ruled out below, after 20 frames, well beyond the five the button
    // waits.
    g.gs().lives = 3;
    open_page("map16");
    int passed = 0;
    g.world().each<LevelBlock>([&](LevelBlock& b) { passed += b.frame() == 0; });
    EXPECT_EQ(passed, 30);
    tap_play();
    g.frames(20);
    EXPECT_EQ(room(), "map16");
    EXPECT_FALSE(g.world().exists<LivesShop>());
}

// After the last win the banner says every level is done (there is no level 511 to name) and
// the play button shows that it has nothing left to start; the level before is as ever.
TEST_F(MetaMap, AfterTheLastWinTheBannerAndThePlayButtonSaySo) {
    struct Case {
        int level;
        const char* banner;
        bool dimmed;
    };
    for (const Case& c : {Case{511, "All done!", true}, Case{510, "510", false}}) {
        SCOPED_TRACE(c.level);
        g.gs().level = c.level;
        open_page("map16");
        RecordingRenderer r;
        g.game->draw(r);
        EXPECT_NE(r.find_text(c.banner), nullptr);
        EXPECT_EQ(r.find_text("511"), nullptr);
        int buttons = 0;
        for (const auto& d : r.sprites) {
            if (d.sprite != "spr_play_button") continue;
            ++buttons;
            EXPECT_EQ(d.alpha < 1, c.dimmed);
        }
        EXPECT_EQ(buttons, 1);
    }
}

// A box is closed (frame 0) until the current level is above its own: box 6 is closed at level 6
// and shows frame 2 at level 7. The boxes of 480 and 510 keep frame 0 even when passed.
TEST_F(MetaMap, GiftBoxesOpenOnceTheirLevelIsPassed) {
    struct Case {
        int level, box_level, frame;
    } cases[] = {{6, 6, 0},     {7, 6, 2},     {100, 18, 3},  {450, 450, 0}, {451, 450, 19},
                 {480, 480, 0}, {481, 480, 0}, {510, 510, 0}, {511, 510, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        g.gs().level = c.level;
        // The page is chosen by the box and not by the current level. For level 100 and box 18
        // this opens map, while level 100 itself lies on map3.
        open_page(map_page_of_level(c.box_level));
        GiftBox* box = nullptr;
        g.world().each<GiftBox>([&](GiftBox& b) {
            if (b.level == c.box_level) box = &b;
        });
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->frame(), c.frame);
        EXPECT_EQ(box->depth, -9);
    }
    // Only milestones carry boxes: map has 6, 18 and 30; map1 has 48 and 60.
    open_page("map");
    EXPECT_EQ(g.world().count<GiftBox>(), 3);
    open_page("map1");
    EXPECT_EQ(g.world().count<GiftBox>(), 2);
}

TEST_F(MetaMap, ArrowsPageForwardAndBackAtOnce) {
    make_arrows();
    ASSERT_EQ(room(), "map");
    EXPECT_FALSE(arrow(1)->visible) << "no back arrow on the first page";
    EXPECT_TRUE(arrow(0)->visible);
    g.tap(50, 80);
    g.frame();
    EXPECT_EQ(room(), "map") << "a hidden arrow does nothing";
    // No frame is run between this tap and the check after it, because the tap's own frame must
    // already have changed the page.
    g.tap(W() - 50, 80);
    EXPECT_EQ(room(), "map1") << "arrows act in the frame of the tap";
    g.frame();
    EXPECT_TRUE(arrow(1)->visible);
    g.tap(50, 80);
    EXPECT_EQ(room(), "map");
    // The test is back on map here, so the tap of round k leads to page k and the sixteenth
    // reaches map16, the last page.
    for (int k = 1; k <= 16; ++k) {
        g.frame();
        g.tap(W() - 50, 80);
    }
    EXPECT_EQ(room(), "map16");
    g.frame();
    EXPECT_TRUE(arrow(0)->visible) << "the forward arrow stays on the last page";
    g.tap(W() - 50, 80);
    g.frame();
    EXPECT_EQ(room(), "map16");
    // Nothing was taken from the record earlier in this test, so this covers all the taps above,
    // including those on the hidden arrow and on the last page.
    EXPECT_EQ(count_op(sounds(), "play", "click"), 0) << "arrows make no sound";
}

// A room is drawn once before its first step. What that first picture shows is what the
// room's first step leaves: no arrow of the page before, no block in another block's look.
TEST_F(MetaMap, TheFirstPictureOfARoomShowsNothingFromTheRoomBefore) {
    make_arrows();
    // A new recorder for each call keeps the pictures apart, and drawing runs no frame. Called
    // straight after a tap that changed the room, this sees the picture that comes before the new
    // room's first step.
    auto arrows_drawn = [&](int frame) {
        RecordingRenderer r;
        g.game->draw(r);
        int n = 0;
        for (const auto& d : r.sprites) n += d.sprite == "spr_page_arrow" && d.frame == frame;
        return n;
    };
    g.tap(W() - 50, 80);
    ASSERT_EQ(room(), "map1");
    g.frame();
    ASSERT_EQ(arrows_drawn(1), 1) << "map1 has its back arrow";
    g.tap(50, 80);
    ASSERT_EQ(room(), "map");
    EXPECT_EQ(arrows_drawn(1), 0) << "no back arrow on the first page, not even for a frame";
    EXPECT_EQ(arrows_drawn(0), 1);

    // Into the play room from the play button: its first picture has no arrow at all.
    g.gs().lives = 3;
    tap_play();
    // The loop stops in the very frame the room changes, so the next drawing is the play room's
    // first picture. The limit of 20 lets the test fail instead of hanging if the room never
    // comes.
    for (int i = 0; i < 20 && room() != "play"; ++i) g.frame();
    ASSERT_EQ(room(), "play");
    EXPECT_EQ(arrows_drawn(0) + arrows_drawn(1), 0);

    // A page's blocks show their looks in its first picture: the current level's is lit.
    g.gs().level = 40;
    // Drawn without running a frame. Page map1 holds levels 31 to 60, so at level 40 there are
    // nine passed blocks (31 to 39), one current block and twenty ahead (41 to 60).
    g.open("map1");
    RecordingRenderer r;
    g.game->draw(r);
    int current = 0, passed = 0, ahead = 0;
    for (const auto& d : r.sprites) {
        if (d.sprite != "spr_level_block") continue;
        current += d.frame == 1, passed += d.frame == 0, ahead += d.frame == 2;
    }
    EXPECT_EQ(current, 1);
    EXPECT_EQ(passed, 9);
    EXPECT_EQ(ahead, 20);

    // The gift boxes of passed milestones (6, 18 and 30 on the first page) come up open, not
    // closed for a frame first.
    g.open("map");
    g.frame();  // the blocks put their boxes down
    RecordingRenderer first;
    g.game->draw(first);
    std::vector<int> boxes;
    for (const auto& d : first.sprites)
        if (d.sprite == "spr_gift_box") boxes.push_back(d.frame);
    // Sorting makes the check independent of the order in which the boxes are drawn.
    std::sort(boxes.begin(), boxes.end());
    EXPECT_EQ(boxes, (std::vector<int>{2, 3, 4}));
}

TEST_F(MetaMap, ArrowsTravelIntoThePlayRoomHiddenAndIdle) {
    make_arrows();
    g.open("play");
    g.frame();
    ASSERT_EQ(g.world().count<PageArrow>(), 2);
    EXPECT_FALSE(arrow(0)->visible);
    EXPECT_FALSE(arrow(1)->visible);
    g.open("map3");
    g.frame();
    EXPECT_EQ(g.world().count<PageArrow>(), 2) << "pages never make a second pair";
    EXPECT_TRUE(arrow(0)->visible);
    EXPECT_TRUE(arrow(1)->visible);
}

TEST_F(MetaMap, ChangingPagesRestartsTheMapMusicUnlessItIsOff) {
    make_arrows();
    // Emptied here and again after each tap, so that each count covers one change of page. With
    // the music off the old sound is still stopped, but no song follows.
    sounds();
    g.tap(W() - 50, 80);
    auto ops = sounds();
    EXPECT_EQ(count_op(ops, "stop_all", ""), 1);
    EXPECT_EQ(count_op(ops, "loop", "map_song"), 1);
    g.gs().music_off = 1;
    g.frame();
    g.tap(50, 80);
    ops = sounds();
    EXPECT_EQ(count_op(ops, "stop_all", ""), 1);
    EXPECT_EQ(count_op(ops, "loop", "map_song"), 0);
}

TEST_F(MetaMap, PlayTappedTwiceActsOnceFiveFramesAfterTheLastTap) {
    g.gs().level = 12;
    g.gs().lives = 2;
    open_page("map");
    sounds();
    tap_play();
    // Counting the first tap's frame as 0, the second tap falls on frame 3 and starts the wait
    // again. Frame 7 still shows the map and frame 8 opens the play room; the first tap alone
    // would have opened it on frame 5. Both taps click, though the room opens once.
    g.frames(2);
    tap_play();  // three frames after the first
    g.frames(4);
    EXPECT_EQ(room(), "map");
    g.frame();
    EXPECT_EQ(room(), "play");
    EXPECT_EQ(count_op(sounds(), "play", "click"), 2);
}

TEST_F(MetaMap, PlayWithNoLivesOpensTheShopOverAFrozenPage) {
    g.gs().lives = 0;
    g.gs().coins = 100;
    open_page("map");
    tap_play();
    g.frames(5);
    EXPECT_EQ(room(), "map");
    ASSERT_EQ(g.world().count<LivesShop>(), 1);
    LivesShop* board = g.world().first<LivesShop>();
    EXPECT_DOUBLE_EQ(board->x, W() / 2);
    EXPECT_DOUBLE_EQ(board->y, H() / 2);
    EXPECT_EQ(g.world().count<ShopButton>(), 2);
    EXPECT_EQ(g.world().count<ShopCloseButton>(), 1);
    // The page underneath is frozen: queries no longer find it.
    EXPECT_FALSE(g.world().exists<PlayButton>());
    EXPECT_FALSE(g.world().exists<LevelBlock>());
    EXPECT_FALSE(g.world().exists<Heart>());
    EXPECT_FALSE(g.world().exists<PageArrow>());
    EXPECT_TRUE(g.world().exists<MapBackdrop>());
    EXPECT_TRUE(g.world().exists<AdsController>()) << "the ads controller keeps running";
}

class MetaShop : public MetaMap {
protected:
    void open_shop(int coins, bool video) {
        // Readiness is set before the shop opens because the video button settles then whether it
        // can be used. Changing it later does not turn a usable button into the unavailable one.
        g.hp.scripted_ads.rewarded_ready = video;
        g.gs().lives = 0;
        g.gs().coins = coins;
        open_page("map");
        tap_play();
        g.frames(5);
        ASSERT_TRUE(g.world().exists<LivesShop>());
    }
    // Both buttons have the same type and differ by side: the video button lies right of the
    // view's centre, the paying one left of it. Null means that none was found on that side.
    ShopButton* button(bool video) {
        ShopButton* found = nullptr;
        g.world().each<ShopButton>([&](ShopButton& b) {
            if ((b.x > W() / 2) == video) found = &b;
        });
        return found;
    }
    bool shop_gone() {
        return !g.world().exists<LivesShop>() && !g.world().exists<ShopButton>() &&
               !g.world().exists<ShopCloseButton>();
    }
    // This empties the ads record whatever it finds, so a second question about the same stretch
    // of play would get no answer. Ask for one operation per stretch.
    bool ad_op(const std::string& op) {
        const auto ops = g.hp.scripted_ads.take_ops();
        return std::any_of(ops.begin(), ops.end(), [&](const RecordedOp& o) { return o.op == op; });
    }
};

TEST_F(MetaShop, PayingAHundredCoinsRefillsTheLivesAndSaves) {
    open_shop(100, false);
    EXPECT_TRUE(ad_op("hide_banner"));
    ShopButton* pay = button(false);
    ASSERT_NE(pay, nullptr);
    EXPECT_EQ(pay->frame(), 0);
    g.tap(pay->x, pay->y);
    // The price is 100 coins and the lives go up to 5. All of it, including closing the shop and
    // waking the page, is expected within the frame of the tap.
    EXPECT_EQ(g.gs().lives, 5);
    EXPECT_EQ(g.gs().coins, 0);
    EXPECT_TRUE(shop_gone());
    EXPECT_TRUE(g.world().exists<PlayButton>()) << "the page runs again";
    const auto saved = g.hp.storage.read("Save.sav");
    ASSERT_TRUE(saved.has_value());
    const SaveRead r = read_save_text(*saved);
    EXPECT_EQ(r.values.lives, 5);
    EXPECT_EQ(r.values.coins, 0);
    // Every heart fills once the page runs again.
    g.frame();
    g.world().each<Heart>([&](Heart& h) { EXPECT_EQ(h.frame(), 0) << h.number; });
}

TEST_F(MetaShop, NinetyNineCoinsShowTheDisabledButtonThatDoesNothing) {
    // One coin short of the price. The disabled look is frame 3, and besides lives and coins the
    // absence of a save file shows that no purchase ran.
    open_shop(99, false);
    ShopButton* pay = button(false);
    ASSERT_NE(pay, nullptr);
    EXPECT_EQ(pay->frame(), 3);
    g.tap(pay->x, pay->y);
    g.frame();
    EXPECT_EQ(g.gs().lives, 0);
    EXPECT_EQ(g.gs().coins, 99);
    EXPECT_FALSE(shop_gone());
    EXPECT_FALSE(g.hp.storage.exists("Save.sav"));
}

TEST_F(MetaShop, TheVideoButtonAsksForTheVideoOnlyWhenOneIsReady) {
    open_shop(0, true);
    ShopButton* video = button(true);
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->frame(), 1);
    // Opening the shop records ad operations of its own, so they are dropped before the tap.
    g.hp.scripted_ads.take_ops();
    g.tap(video->x, video->y);
    EXPECT_EQ(g.gs().reward, reward_lives);
    EXPECT_TRUE(ad_op("show_rewarded"));
    EXPECT_EQ(g.gs().lives, 0) << "the lives come with the reward";
    EXPECT_FALSE(shop_gone());

    // A video that is gone by the time of the tap: the reward is set, nothing is shown.
    g.hp.scripted_ads.rewarded_ready = false;
    g.gs().reward = reward_none;
    g.tap(video->x, video->y);
    EXPECT_EQ(g.gs().reward, reward_lives);
    EXPECT_FALSE(ad_op("show_rewarded"));
}

TEST_F(MetaShop, NoVideoReadyShowsTheUnavailableButton) {
    open_shop(0, false);
    ShopButton* video = button(true);
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->frame(), 2);
    g.tap(video->x, video->y);
    EXPECT_EQ(g.gs().reward, reward_none);
    EXPECT_FALSE(ad_op("show_rewarded"));
}

TEST_F(MetaShop, ClosingLeavesTheLivesAtZeroAndPlayReopensTheShop) {
    // 500 coins would pay for a refill, so the unchanged coins and lives show that closing buys
    // nothing. As the lives are still 0, the next tap on play leads to the shop again.
    open_shop(500, false);
    sounds();
    ShopCloseButton* close = g.world().first<ShopCloseButton>();
    ASSERT_NE(close, nullptr);
    g.tap(close->x, close->y);
    EXPECT_TRUE(shop_gone());
    EXPECT_EQ(g.gs().lives, 0);
    EXPECT_EQ(g.gs().coins, 500);
    EXPECT_EQ(count_op(sounds(), "play", "click"), 1);
    EXPECT_FALSE(g.hp.storage.exists("Save.sav")) << "nothing changed, nothing is saved";
    tap_play();
    g.frames(5);
    EXPECT_TRUE(g.world().exists<LivesShop>());
}

class MetaUnlock : public MetaMap {
protected:
    // A win of `level` as the outcome check runs it, then the way back to the map.
    void win_and_return(int level) {
        make_arrows();
        g.gs().level = level;
        note_unlock(*g.game);
        g.gs().level = level + 1;
        goto_level_page(*g.game);
        g.game->settle_room_change();
        sounds();
    }
};

TEST_F(MetaUnlock, AMilestoneWinAnnouncesTheItemForSeventyFiveFramesEvenWithSoundOff) {
    g.gs().sound_off = 1;
    win_and_return(6);
    EXPECT_EQ(room(), "map");
    // The flag outlives the room change and is taken down by the page's first frame, the same
    // frame that puts up the board.
    EXPECT_TRUE(g.gs().unlock_due);
    g.frame();
    EXPECT_FALSE(g.gs().unlock_due);
    ASSERT_EQ(g.world().count<UnlockBoard>(), 1);
    UnlockBoard* board = g.world().first<UnlockBoard>();
    EXPECT_DOUBLE_EQ(board->x, W() / 2);
    EXPECT_DOUBLE_EQ(board->y, H() / 2);
    UnlockPicture* picture = g.world().first<UnlockPicture>();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->frame(), 0);
    // The picture lies inside the board (it used to straddle its bottom frame).
    const Box pb = *World::picture_box(*picture), bb = *World::picture_box(*board);
    EXPECT_GE(pb.top, bb.top + 20);
    EXPECT_LE(pb.bottom, bb.bottom - 60) << "room for the item's name below it";
    EXPECT_GT(picture->y, board->y - 20) << "below the heading";
    const auto ops = sounds();
    // One of the two sounds is played, and either will do, so their counts are added.
    EXPECT_EQ(count_op(ops, "play", "sparkle") + count_op(ops, "play", "shimmer"), 1);

    RecordingRenderer r;
    g.game->draw(r);
    const auto* text = r.find_text("New item unlocked!");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->style.colour, c_black);
    EXPECT_EQ(text->style.halign, HAlign::center);
    EXPECT_EQ(text->style.valign, VAlign::middle);
    EXPECT_LT(text->y, pb.top) << "the heading above the picture";
    // The item is named under its picture: level 6's win unlocks the extra baskets.
    const auto* name = r.find_text("Extra baskets");
    ASSERT_NE(name, nullptr);
    EXPECT_GT(name->y, pb.bottom);
    EXPECT_LT(name->y, bb.bottom - 20);

    // The board appeared in the single frame above. It is still there 74 frames later and gone
    // after the 75th.
    g.frames(74);
    EXPECT_TRUE(g.world().exists<UnlockBoard>());
    EXPECT_TRUE(g.world().exists<UnlockPicture>());
    g.frame();
    EXPECT_FALSE(g.world().exists<UnlockBoard>());
    EXPECT_FALSE(g.world().exists<UnlockPicture>());
    // The page stayed usable throughout.
    EXPECT_TRUE(g.world().exists<PlayButton>());
}

TEST_F(MetaUnlock, OnlyMilestoneWinsAnnounceAndEachPictureFollowsTheLevel) {
    struct Case {
        int won;
        bool board;
        int picture;
    } cases[] = {{6, true, 0},    {7, false, 0},  {18, true, 1},   {30, true, 2},
                 {48, true, 3},   {210, true, 9}, {420, true, 16}, {450, false, 0},
                 {449, false, 0}, {510, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.won);
        HeadlessGame run(5);
        // Copying a new game's state over the fixture's clears what the case before left in it,
        // while the fixture's world and its arrows live on.
        g.gs() = run.gs();
        win_and_return(c.won);
        g.frames(2);
        EXPECT_EQ(g.world().exists<UnlockBoard>(), c.board);
        if (c.board) {
            EXPECT_EQ(g.world().first<UnlockPicture>()->frame(), c.picture);
        }
        // Longer than the board's 75 frames, so no board of this case can be mistaken for one of
        // the next.
        g.frames(80);
        g.gs().unlock_due = false;
    }
}

TEST_F(MetaUnlock, TheBoardComesOnTheFirstEntryOnlyAndNeverOffTheAnnouncingPages) {
    win_and_return(6);
    g.frame();
    ASSERT_TRUE(g.world().exists<UnlockBoard>());
    // Entering the page again (as after an interstitial) raises no second board.
    g.open("map");
    g.frames(3);
    EXPECT_FALSE(g.world().exists<UnlockBoard>());

    // A flag that is still up waits through the play room and the last two pages.
    g.gs().unlock_due = true;
    for (const char* elsewhere : {"play", "map15", "map16", "title"}) {
        g.open(elsewhere);
        g.frames(2);
        EXPECT_FALSE(g.world().exists<UnlockBoard>()) << elsewhere;
        EXPECT_TRUE(g.gs().unlock_due) << elsewhere;
    }
    g.open("map14");
    g.frame();
    EXPECT_TRUE(g.world().exists<UnlockBoard>());
}

// Hearts fill from the first: three lives give three full hearts (frame 0) and two empty ones
// (frame 1). Lives beyond five, such as 7, simply fill all five.
TEST_F(MetaMap, HeartsShowTheLives) {
    struct Case {
        int life;
        std::vector<int> frames;
    } cases[] = {{0, {1, 1, 1, 1, 1}}, {3, {0, 0, 0, 1, 1}}, {7, {0, 0, 0, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.life);
        g.gs().lives = c.life;
        open_page("map");
        std::vector<int> got;
        g.world().each<Heart>([&](Heart& h) {
            got.push_back(h.frame());
            EXPECT_EQ(h.depth, -5 - h.number);
        });
        EXPECT_EQ(got, c.frames);
    }
}

TEST_F(MetaMap, AGainedLifeFillsTheNextHeartAtOnceAndNoneEmptiesWithinTheRoom) {
    g.gs().lives = 2;
    open_page("map");
    g.gs().lives = 3;
    g.frame();
    std::vector<int> got;
    g.world().each<Heart>([&](Heart& h) { got.push_back(h.frame()); });
    EXPECT_EQ(got, (std::vector<int>{0, 0, 0, 1, 1}));
    // A loss does not show while the page stays open: the three full hearts remain with one life
    // left. The page has to be opened anew for them to follow the lives down.
    g.gs().lives = 1;
    g.frame();
    got.clear();
    g.world().each<Heart>([&](Heart& h) { got.push_back(h.frame()); });
    EXPECT_EQ(got, (std::vector<int>{0, 0, 0, 1, 1}));
}

TEST_F(MetaMap, CountersDrawTheirNumbersWithTheSharedTextSettings) {
    g.gs().coins = 0;
    g.gs().level = 17;
    open_page("map");
    CoinCounter* coins = g.world().first<CoinCounter>();
    ASSERT_NE(coins, nullptr);
    EXPECT_DOUBLE_EQ(coins->x, W() - 120);
    EXPECT_DOUBLE_EQ(coins->y, 30);
    RecordingRenderer r;
    g.game->draw(r);
    // Block labels such as 10 and 20 contain a 0 too, so this relies on the lookup matching whole
    // texts.
    const auto* count = r.find_text("0");
    ASSERT_NE(count, nullptr);
    EXPECT_DOUBLE_EQ(count->x, W() - 70);
    EXPECT_DOUBLE_EQ(count->y, 30);
    EXPECT_EQ(count->style.font, FontId::gui);
    EXPECT_EQ(count->style.colour, c_black);
    // The level label of block 17 and the level number both read "17"; the number is black
    // at the top centre.
    bool number = false;
    for (const auto& t : r.texts) {
        if (t.text != "17") continue;
        // The position tells the two apart: the level number stands at the centre of the top bar,
        // and any other 17 must be the block's white label.
        if (t.x == W() / 2 && t.y == 15) {
            number = true;
            EXPECT_EQ(t.style.colour, c_black);
        } else {
            EXPECT_EQ(t.style.colour, c_white);
            EXPECT_EQ(t.style.font, FontId::gui_map);
        }
    }
    EXPECT_TRUE(number);
    // A change of the coins shows in the same frame.
    g.gs().coins = 250;
    // Drawn again without a frame in between, so the counter must read the coins as it draws and
    // not keep a copy from its last step.
    g.game->draw(r);
    EXPECT_NE(r.find_text("250"), nullptr);
}

TEST(MetaLayout, EveryPageKeepsItsPiecesInsideTheViewForEveryViewShape) {
    // Displays whose views span the widths the game fits: 800-1040 wide, 480 or 640 high.
    const double displays[][2] = {
        {1670, 1000}, {1280, 720}, {2160, 1000}, {1024, 768}, {1600, 1000}};
    for (const auto& d : displays) {
        HeadlessGame g(5, HeadlessPlatform::AdsMode::scripted, d[0], d[1]);
        const double W = g.gs().VIEW_WIDTH;
        const double H = g.gs().VIEW_HEIGHT;
        SCOPED_TRACE(std::to_string(W) + "x" + std::to_string(H));
        // The arrows are made on this page and spend their one jump here, so that map6 then stays
        // open. Page map6 holds levels 181 to 210 and so has the gift box of 210 to check.
        g.open("map");
        g.frames(2);
        g.open("map6");
        g.frames(2);
        std::vector<Box> blocks;
        g.world().each<LevelBlock>([&](LevelBlock& b) {
            const Box box = World::box_of(b);
            EXPECT_GE(box.left, 60) << "clear of the screen edge";
            EXPECT_LE(box.right, W - 60);
            EXPECT_GE(box.top, 60) << "clear of the top bar";
            blocks.push_back(box);
        });
        ASSERT_EQ(blocks.size(), 30u);
        // Two boxes are apart when one ends strictly before the other begins, along either axis.
        // Edges that touch count as overlapping: a right edge at 100 against a left edge at 100
        // fails.
        const auto apart = [](const Box& a, const Box& b) {
            return a.right < b.left || b.right < a.left || a.bottom < b.top || b.bottom < a.top;
        };
        // No two blocks overlap, and none lies under the play button or an arrow.
        for (size_t i = 0; i < blocks.size(); ++i)
            for (size_t j = i + 1; j < blocks.size(); ++j)
                EXPECT_TRUE(apart(blocks[i], blocks[j])) << i << " and " << j;
        std::vector<Box> buttons{World::box_of(*g.world().first<PlayButton>())};
        g.world().each<PageArrow>([&](PageArrow& a) { buttons.push_back(World::box_of(a)); });
        for (const Box& k : buttons) {
            EXPECT_GE(k.left, 0);
            EXPECT_LE(k.right, W);
            EXPECT_LE(k.bottom, H);
            for (size_t i = 0; i < blocks.size(); ++i) EXPECT_TRUE(apart(blocks[i], k)) << i;
        }
        // Gift boxes stand clear of the arrows too.
        g.world().each<GiftBox>([&](GiftBox& b) {
            for (const Box& k : buttons) EXPECT_TRUE(apart(World::box_of(b), k)) << b.level;
        });
    }
}

}  // namespace
}  // namespace eggfall
