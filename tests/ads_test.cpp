// The ads controller: set-up, reloading after every use or failure, offline and junk
// callbacks, and the two rewards.
#include <gtest/gtest.h>

#include "ads/ads_obj.hpp"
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
        CallbackCase{"rewarded_loaded", {}}, CallbackCase{"rewarded_failed_load", {"load_rewarded"}},
        CallbackCase{"rewarded_shown", {}}, CallbackCase{"rewarded_failed_show", {"load_rewarded"}},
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
    g.gs().life = 2;
    g.frames(1);
    g.hp.scripted_ads.queue({{"type", "reward_earned"}});
    g.frame();
    EXPECT_EQ(g.gs().life, 2);
}

TEST(AdsController, ARefillRewardGivesFiveLivesAndSaves) {
    HeadlessGame g;
    g.gs().life = 0;
    g.gs().reward = 2;
    g.frames(1);
    g.hp.scripted_ads.queue({{"type", "reward_earned"}});
    g.frame();
    EXPECT_EQ(g.gs().life, 5);
    EXPECT_EQ(g.gs().reward, 0);
    ASSERT_TRUE(g.hp.storage.read("Save.sav"));
}

TEST(AdsController, AContinueRewardRunsTheLevelForFifteenMoreSeconds) {
    HeadlessGame g;
    g.open("levels");
    g.frames(3);
    g.gs().stop = true;
    g.gs().time = 0;
    g.gs().reward = 1;
    g.hp.scripted_ads.queue({{"type", "reward_earned"}});
    g.frame();
    EXPECT_FALSE(g.gs().stop);
    EXPECT_EQ(g.gs().reward, 0);
    EXPECT_GE(g.gs().time, 15 * F - 1);
}

}  // namespace
}  // namespace eggfall
