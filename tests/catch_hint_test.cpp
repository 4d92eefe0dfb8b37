// The first level's hint, as a new player meets it through the real binary: a fresh save
// shows it at the shelf end the next egg reaches, it names the key after a key press, the
// first catch takes it away for the rest of the run, a first-level loss with nothing caught
// brings it back, and it saves nothing. A gamepad's button is named after a pad's press.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "play/catch_hint.hpp"
#include "play/egg.hpp"
#include "tests/test_support.hpp"

namespace eggfall {
namespace {

using testing::dumps;
using testing::run_eggfall;
using testing::slurp;
using testing::TempDir;

std::string headless(const TempDir& dir) {
    return "--headless --seed 5 --save-dir '" + dir.path() + "'";
}

const nlohmann::json* hint_in(const nlohmann::json& dump) {
    for (const auto& i : dump["instances"])
        if (i["kind"] == "catch_hint") return &i;
    return nullptr;
}

// The shelf of the visible egg nearest its shelf's end, as the hint should choose it.
int next_shelf(const nlohmann::json& dump) {
    const double mid = dump["view"]["width"].get<double>() / 2;
    double best = 1e9;
    int shelf = -1;
    for (const auto& i : dump["instances"]) {
        if (i["kind"] != "egg" || !i["visible"].get<bool>()) continue;
        const int s = i["fields"]["shelf"].get<int>();
        const double x = i["x"].get<double>();
        const double to_go = std::max(0.0, s < 2 ? (mid - 100) - x : x - (mid + 100));
        const double t = to_go / i["fields"]["speed"].get<double>();
        if (t < best) best = t, shelf = s;
    }
    return shelf;
}

// Into the first level, past the start board, until the first egg has come into sight.
const std::string kFirstEggs = "goto play\nframes 330\ndump\n";

TEST(CatchHint, AFreshSaveShowsItWhereTheNextEggFallsAndAKeyPressNamesTheKey) {
    TempDir dir;
    const auto r = run_eggfall(
        headless(dir), kFirstEggs + "key zone0\nframes 1\ndump\n" + "key up\nframes 1\ndump\n");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const auto d = dumps(r.out);
    ASSERT_EQ(d.size(), 3u);
    const nlohmann::json* h = hint_in(d[0]);
    ASSERT_NE(h, nullptr) << "a fresh save is shown the hint";
    EXPECT_TRUE((*h)["visible"].get<bool>());
    EXPECT_EQ((*h)["fields"]["text"], "Tap here");
    const int shelf = (*h)["fields"]["shelf"].get<int>();
    EXPECT_EQ(shelf, next_shelf(d[0]));
    // It stands at that shelf's catching place.
    for (const auto& i : d[0]["instances"])
        if (i["kind"] == "basket_spot" && i["fields"]["spot"] == shelf) {
            EXPECT_NEAR((*h)["x"].get<double>(), i["x"].get<double>(), 1);
        }
    // After a key it names the key for its shelf: Q, A, P or L.
    const char* const keys[] = {"Press Q", "Press A", "Press P", "Press L"};
    for (size_t k = 1; k < d.size(); ++k) {
        const nlohmann::json* after = hint_in(d[k]);
        ASSERT_NE(after, nullptr);
        const int s = (*after)["fields"]["shelf"].get<int>();
        ASSERT_GE(s, 0);
        EXPECT_EQ((*after)["fields"]["text"], keys[s]);
    }
    // A tap makes it say "Tap here" again.
    const auto tapped = run_eggfall(headless(dir), kFirstEggs +
                                                       "key zone0\nframes 1\n"
                                                       "tap 5 470\nframes 1\ndump\n");
    ASSERT_EQ(tapped.exit_code, 0) << tapped.err;
    const auto after_tap = dumps(tapped.out);
    const nlohmann::json* t = hint_in(after_tap.back());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ((*t)["fields"]["text"], "Tap here");
}

TEST(CatchHint, TheFirstCatchEndsItAndALossWithNothingCaughtBringsItBack) {
    TempDir dir;
    const auto r =
        run_eggfall(headless(dir),
                    kFirstEggs +
                        // The autoplayer catches the first egg; the hint goes with that catch.
                        "autoplay 1\nframes 600\nautoplay 0\ndump\n"
                        // A new try of the first level in the same run: no hint.
                        "goto play\nframes 330\ndump\n"
                        // That try is lost with nothing caught: the next try shows the hint again.
                        "set broken 10\nframes 20\ngoto play\nframes 330\ndump\n");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const auto d = dumps(r.out);
    ASSERT_EQ(d.size(), 4u);
    ASSERT_NE(hint_in(d[0]), nullptr);
    EXPECT_GT(d[1]["globals"]["caught"].get<int>(), 0);
    EXPECT_EQ(hint_in(d[1]), nullptr) << "gone at the first catch";
    EXPECT_EQ(d[1]["globals"]["catch_hint_done"], true);
    EXPECT_EQ(hint_in(d[2]), nullptr) << "not again in the same run";
    EXPECT_EQ(d[2]["globals"]["level"], 1);
    EXPECT_NE(hint_in(d[3]), nullptr) << "back after a loss with nothing caught";
}

TEST(CatchHint, ItSavesNothingAndOtherLevelsHaveNone) {
    TempDir with, without;
    // The same moves with and without the hint leave the same save file (or none).
    const auto a = run_eggfall(headless(with), kFirstEggs + "key zone1\nframes 30\nquit\n");
    const auto b = run_eggfall(
        headless(without), "set catch_hint_done 1\n" + kFirstEggs + "key zone1\nframes 30\nquit\n");
    ASSERT_EQ(a.exit_code, 0) << a.err;
    ASSERT_EQ(b.exit_code, 0) << b.err;
    ASSERT_NE(hint_in(dumps(a.out).back()), nullptr);
    ASSERT_EQ(hint_in(dumps(b.out).back()), nullptr);
    EXPECT_EQ(slurp(with.file("Save.sav")), slurp(without.file("Save.sav")));
    const auto later = run_eggfall(headless(with), "set level 2\n" + kFirstEggs);
    ASSERT_EQ(later.exit_code, 0) << later.err;
    EXPECT_EQ(hint_in(dumps(later.out).back()), nullptr) << "only the first level has it";
}

// A gamepad's press makes the hint name the pad's button for the shelf: X, A, Y or B.
TEST(CatchHint, APadPressNamesThePadsButton) {
    testing::HeadlessGame g;
    g.open("play");
    for (int i = 0; i < 400 && !g.world().exists<Egg>(); ++i) g.frame();
    CatchHint* hint = g.world().first<CatchHint>();
    ASSERT_NE(hint, nullptr);
    for (int i = 0; i < 200 && hint->shelf < 0; ++i) g.frame();
    ASSERT_GE(hint->shelf, 0);
    InputFrame pad;
    pad.keys = {GameKey::up};
    pad.keys_from_pad = true;
    g.frame(pad);
    g.frame();
    const char* const buttons[] = {"Press X", "Press A", "Press Y", "Press B"};
    EXPECT_EQ(hint->text, buttons[hint->shelf]);
}

}  // namespace
}  // namespace eggfall
