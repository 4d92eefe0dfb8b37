// The ads controller: set-up, reloading after every use or failure, offline and junk
// callbacks, and the two rewards.
#include <gtest/gtest.h>

#include "ads/ads_controller.hpp"
#include "meta/lives_shop.hpp"
#include "meta/shop_button.hpp"
#include "meta/shop_close_button.hpp"
#include "play/fail_screen.hpp"
#include "play/outcome_button.hpp"
#include "play/target_controller.hpp"
#include "play/target_tracker.hpp"
#include "tests/test_support.hpp"

namespace eggfall {
namespace {

using testing::HeadlessGame;

std::vector<std::string> ops_of(HeadlessGame& g) {
    std::vector<std::string> out;
    for (const auto& op : g.hp.take_ad_ops()) out.push_back(op.op);
    return out;
}

TEST(AdsController, SetsTheExtensionUpAtStartInOrder) {
    HeadlessGame g;
    const auto ops = ops_of(g);
    ASSERT_GE(ops.size(), 4u);
    EXPECT_EQ(ops[0], "init");
    EXPECT_EQ(ops[1], "setup_banner");
    EXPECT_EQ(ops[2], "setup_interstitial");
    EXPECT_EQ(ops[3], "setup_rewarded");
}

struct CallbackCase {
    const char* type;
    std::vector<std::string> ops;
};

// What a failure message and the test list show of the case.
void PrintTo(const CallbackCase& c, std::ostream* os) { *os << c.type; }

class AdCallbacks : public ::testing::TestWithParam<CallbackCase> {};

TEST_P(AdCallbacks, EachCallbackAsksForWhatItShould) {
    HeadlessGame g;
    g.open("map");
    g.frames(2);
    ops_of(g);
    g.hp.scripted_ads.queue({{"type", GetParam().type}});
    g.frame();
    auto ops = ops_of(g);
    // A room change after a shown interstitial hides nothing of its own; ignore room ops.
    std::erase(ops, "hide_banner");
    EXPECT_EQ(ops, GetParam().ops) << GetParam().type;
}

INSTANTIATE_TEST_SUITE_P(
    Table, AdCallbacks,
    ::testing::Values(
        CallbackCase{"initialised", {"load_interstitial", "load_rewarded", "create_banner"}},
        CallbackCase{"banner_loaded", {}}, CallbackCase{"banner_failed", {"create_banner"}},
        CallbackCase{"interstitial_loaded", {}},
        CallbackCase{"interstitial_failed_load", {"load_interstitial"}},
        CallbackCase{"interstitial_shown", {"load_interstitial"}},
        CallbackCase{"interstitial_failed_show", {"load_interstitial"}},
        CallbackCase{"interstitial_dismissed", {"load_interstitial"}},
        CallbackCase{"rewarded_loaded", {}},
        CallbackCase{"rewarded_failed_load", {"load_rewarded"}}, CallbackCase{"rewarded_shown", {}},
        CallbackCase{"rewarded_failed_show", {"load_rewarded"}},
        CallbackCase{"rewarded_dismissed", {"load_rewarded"}},
        CallbackCase{"reward_earned", {"load_rewarded"}}, CallbackCase{"something_new", {}}),
    [](const auto& info) { return std::string(info.param.type); });

TEST(AdsController, OfflineCallbacksAndCallbacksWithoutATypeAreDropped) {
    HeadlessGame g;
    g.frames(2);
    ops_of(g);
    g.hp.device.network = false;
    g.hp.scripted_ads.queue({{"type", "initialised"}});
    g.frame();
    EXPECT_TRUE(ops_of(g).empty());
    g.hp.device.network = true;
    g.hp.scripted_ads.queue({{"kind", "initialised"}, {"junk", "\x01\xff{\"type\":1}"}});
    g.frame();
    EXPECT_TRUE(ops_of(g).empty());
}

TEST(AdsController, TheLogLineCarriesTheCallbackAsJson) {
    HeadlessGame g;
    g.frames(1);
    g.hp.device.lines.clear();
    g.hp.scripted_ads.queue({{"type", "banner_loaded"}, {"note", "a \"quoted\" word"}});
    g.frame();
    ASSERT_EQ(g.hp.device.lines.size(), 1u);
    EXPECT_EQ(g.hp.device.lines[0],
              "LocalAds: {\"note\":\"a \\\"quoted\\\" word\",\"type\":\"banner_loaded\"}");
}

TEST(AdsController, ARewardWithNothingAskedGrantsNothing) {
    HeadlessGame g;
    g.gs().lives = 2;
    g.frames(1);
    g.hp.scripted_ads.queue({{"type", "reward_earned"}});
    g.frame();
    EXPECT_EQ(g.gs().lives, 2);
}

// A game brought to the screens that ask for ads, the way a player gets there.
class AdsScreens : public ::testing::Test {
protected:
    GameState& gs() { return g.gs(); }
    World& world() { return g.world(); }
    // Level 2 played until its clock ran out, with a rewarded video ready: the fail screen.
    void fail_level() {
        gs().level = 2;
        g.hp.scripted_ads.rewarded_ready = true;
        g.open("play");
        for (int i = 0; i < 400 && !world().exists<TargetController>(); ++i) g.frame();
        ASSERT_TRUE(world().exists<TargetController>()) << "play never ran";
        gs().stopped = true;
        g.frame();
        ASSERT_EQ(world().count<FailScreen>(), 1);
        g.frames(5);
    }
    void win_level() {
        gs().level = 2;
        g.open("play");
        for (int i = 0; i < 400 && !world().exists<TargetController>(); ++i) g.frame();
        ASSERT_TRUE(world().exists<TargetController>()) << "play never ran";
        gs().caught = target_eggs(gs());
        g.frames(6);
    }
    void press(int frame) {
        OutcomeButton* found = nullptr;
        world().each<OutcomeButton>([&](OutcomeButton& b) {
            if (b.frame() == frame) found = &b;
        });
        ASSERT_NE(found, nullptr) << "no outcome button " << frame;
        g.tap(found->x, found->y);
        g.frames(11);
    }
    // The lives shop over the first map page, opened by the play button without lives.
    void open_shop() {
        g.hp.scripted_ads.rewarded_ready = true;
        gs().lives = 0;
        g.open("map");
        g.frames(2);
        g.tap(gs().VIEW_WIDTH - 100, gs().VIEW_HEIGHT - 75);
        g.frames(5);
        ASSERT_TRUE(world().exists<LivesShop>());
    }
    ShopButton* shop_button(int frame) {
        ShopButton* found = nullptr;
        world().each<ShopButton>([&](ShopButton& b) {
            if (b.frame() == frame) found = &b;
        });
        return found;
    }
    void callback(const char* type) {
        g.hp.scripted_ads.queue({{"type", type}});
        g.frame();
    }
    int ignored_lines() { return log_count("ignored"); }
    int log_count(const std::string& part) {
        int n = 0;
        for (const auto& l : g.hp.device.lines) n += l.find(part) != std::string::npos;
        return n;
    }
    HeadlessGame g;
};

TEST_F(AdsScreens, ARefillRewardGivesFiveLivesAndSaves) {
    open_shop();
    ShopButton* video = shop_button(1);
    ASSERT_NE(video, nullptr);
    g.tap(video->x, video->y);
    g.frame();
    EXPECT_EQ(gs().reward, reward_lives);
    callback("reward_earned");
    EXPECT_EQ(gs().lives, 5);
    EXPECT_EQ(gs().reward, reward_none);
    EXPECT_FALSE(world().exists<LivesShop>());
    ASSERT_TRUE(g.hp.storage.read("Save.sav"));
    // Only once: a second payout of the same video grants nothing more.
    gs().lives = 3;
    callback("reward_earned");
    EXPECT_EQ(gs().lives, 3);
}

TEST_F(AdsScreens, AContinueRewardRunsTheLevelForFifteenMoreSeconds) {
    fail_level();
    press(OutcomeButton::video_continue);
    EXPECT_EQ(gs().reward, reward_continue);
    callback("reward_earned");
    EXPECT_FALSE(gs().stopped);
    EXPECT_EQ(gs().reward, reward_none);
    EXPECT_GE(gs().time_left, 15 * F - 1);
    EXPECT_EQ(world().count<FailScreen>(), 0);
    EXPECT_EQ(ignored_lines(), 0);
}

// The video failed to show and the player went back to the map: a reward that still comes
// later must not run a level continue over the map page.
TEST_F(AdsScreens, ALateContinueRewardDoesNothingOnTheMap) {
    fail_level();
    press(OutcomeButton::video_continue);
    callback("rewarded_failed_show");
    press(OutcomeButton::map);
    ASSERT_EQ(world().room(), "map");
    g.frames(3);
    const bool stop = gs().stopped;
    const int time = gs().time_left;
    g.hp.audio.take_ops();
    g.hp.take_ad_ops();
    callback("reward_earned");
    EXPECT_EQ(world().room(), "map");
    EXPECT_EQ(gs().stopped, stop);
    EXPECT_EQ(gs().time_left, time);
    EXPECT_EQ(gs().reward, reward_none);
    for (const auto& op : g.hp.audio.take_ops()) EXPECT_NE(op.name, "play_song") << op.op;
    for (const auto& op : g.hp.take_ad_ops()) EXPECT_NE(op.op, "hide_banner");
    EXPECT_EQ(ignored_lines(), 1);
}

// The same for lives: asked for in the shop, shut before it paid out, the shop closed.
TEST_F(AdsScreens, ALateLivesRewardDoesNothingOnceTheShopIsClosed) {
    open_shop();
    g.tap(shop_button(1)->x, shop_button(1)->y);
    g.frame();
    callback("rewarded_failed_show");
    world().each<ShopCloseButton>([&](ShopCloseButton& b) { g.tap(b.x, b.y); });
    g.frames(3);
    ASSERT_FALSE(world().exists<LivesShop>());
    callback("reward_earned");
    EXPECT_EQ(gs().lives, 0);
    EXPECT_EQ(gs().reward, reward_none);
    EXPECT_EQ(ignored_lines(), 1);
}

TEST_F(AdsScreens, AnInterstitialGoesToTheMapOnceWhereItWasAskedFor) {
    g.hp.scripted_ads.interstitial_ready = true;
    win_level();
    press(OutcomeButton::next);
    ASSERT_EQ(world().room(), "map");
    g.hp.audio.take_ops();
    callback("interstitial_shown");
    g.frame();
    // The page starts over: its music comes again.
    int starts = 0;
    for (const auto& op : g.hp.audio.take_ops()) starts += op.op == "loop" && op.name == "map_song";
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ignored_lines(), 0);
    // A second one, asked by nobody, changes nothing.
    callback("interstitial_shown");
    g.frame();
    for (const auto& op : g.hp.audio.take_ops()) EXPECT_NE(op.name, "map_song");
    EXPECT_EQ(ignored_lines(), 1);
}

// Shown late, after the player already started the next level from the map: the level goes on.
TEST_F(AdsScreens, ALateInterstitialDoesNotTakeThePlayerOutOfALevel) {
    g.hp.scripted_ads.interstitial_ready = true;
    win_level();
    press(OutcomeButton::next);
    ASSERT_EQ(world().room(), "map");
    g.open("play");
    g.frames(30);
    callback("interstitial_shown");
    g.frames(2);
    EXPECT_EQ(world().room(), "play");
    EXPECT_EQ(ignored_lines(), 1);
    // Nor does one that nobody asked for.
    callback("interstitial_shown");
    EXPECT_EQ(world().room(), "play");
    EXPECT_EQ(ignored_lines(), 2);
}

}  // namespace
}  // namespace eggfall
