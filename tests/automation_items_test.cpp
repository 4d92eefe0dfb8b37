// The script commands for special items, `attach ID KIND` and `catch KIND SHELF`, and the
// drawn boxes of the dump, through the real binary.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "tests/test_support.hpp"

namespace eggfall {
namespace {

using testing::dumps;
using testing::run_eggfall;
using testing::TempDir;

std::string headless(const TempDir& dir) {
    return "--headless --seed 3 --save-dir '" + dir.path() + "'";
}

const nlohmann::json* by_id(const nlohmann::json& dump, std::uint64_t id) {
    for (const auto& i : dump["instances"])
        if (i["id"] == id) return &i;
    return nullptr;
}

// Past the level start board, then a hidden egg high on the left of the view.
const std::string kPrefix = "goto play\nframes 110\nspawn egg 300 60 shelf=0 visible=0\ndump\n";

std::uint64_t spawned_egg(const TempDir& dir) {
    const auto r = run_eggfall(headless(dir), kPrefix);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    const auto d = dumps(r.out);
    std::uint64_t id = 0;
    for (const auto& i : d.back()["instances"])
        if (i["kind"] == "egg") id = i["id"].get<std::uint64_t>();
    return id;
}

TEST(AutomationItems, AttachGivesTheEggAHiddenItemThatTakesItsValueTenFramesLater) {
    TempDir dir;
    const std::uint64_t egg = spawned_egg(dir);
    ASSERT_NE(egg, 0u);
    const auto r =
        run_eggfall(headless(dir), kPrefix + "field " + std::to_string(egg) + " frozen 1\nattach " +
                                       std::to_string(egg) + " 9\ndump\nframes 10\ndump\n");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const auto d = dumps(r.out);
    ASSERT_EQ(d.size(), 3u);
    const nlohmann::json* e = by_id(d[1], egg);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ((*e)["fields"]["has_item"], true);
    const auto item_id = (*e)["fields"]["item"].get<std::uint64_t>();
    const nlohmann::json* item = by_id(d[1], item_id);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ((*item)["kind"], "item");
    EXPECT_EQ((*item)["fields"]["kind"], 9);
    EXPECT_EQ((*item)["fields"]["value"], 0);
    EXPECT_EQ((*item)["visible"], false);
    EXPECT_DOUBLE_EQ((*item)["x"].get<double>(), 300);
    EXPECT_DOUBLE_EQ((*item)["y"].get<double>(), 35);
    const nlohmann::json* later = by_id(d[2], item_id);
    ASSERT_NE(later, nullptr);
    EXPECT_EQ((*later)["fields"]["value"], 3);
    // The item's box, 34 pixels square, centred on it.
    const auto box = (*later)["bbox"];
    ASSERT_TRUE(box.is_array());
    EXPECT_DOUBLE_EQ(box[0].get<double>(), 300 - 17);
    EXPECT_DOUBLE_EQ(box[1].get<double>(), 35 - 17);
    EXPECT_DOUBLE_EQ(box[2].get<double>(), 300 + 17);
    EXPECT_DOUBLE_EQ(box[3].get<double>(), 35 + 17);
}

TEST(AutomationItems, CatchRunsTheWholeCatchAndSavesAtOnce) {
    TempDir dir;
    const auto r = run_eggfall(headless(dir),
                               "goto play\nframes 110\nset caught 25\ncatch 19 1\ndump\n"
                               "catch 0 3\ndump\n");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const auto d = dumps(r.out);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0]["globals"]["caught"], 6) << "25 - 20, then the egg itself";
    EXPECT_EQ(d[0]["globals"]["loss_size"], 20);
    EXPECT_EQ(d[0]["globals"]["catch_shelf"], 1);
    int bursts = 0;
    for (const auto& i : d[0]["instances"]) bursts += i["kind"] == "loss_burst";
    EXPECT_EQ(bursts, 3);
    EXPECT_EQ(d[1]["globals"]["coins"], 5);
    EXPECT_EQ(d[1]["globals"]["catch_shelf"], 3);
    // The save file already holds the coins: a new run reads them.
    const auto again = run_eggfall(headless(dir), "frames 1\ndump\n");
    ASSERT_EQ(again.exit_code, 0) << again.err;
    EXPECT_EQ(dumps(again.out).back()["globals"]["coins"], 5);
}

TEST(AutomationItems, EveryInstanceCarriesTheBoxItsPictureCoversOrNull) {
    TempDir dir;
    const auto r = run_eggfall(headless(dir), "goto play\nframes 3\ndump\n");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const auto d = dumps(r.out).back();
    const double W = d["view"]["width"].get<double>(), H = d["view"]["height"].get<double>();
    bool board = false, location = false;
    for (const auto& i : d["instances"]) {
        ASSERT_TRUE(i.contains("bbox")) << i["kind"];
        const auto& b = i["bbox"];
        if (i["kind"] == "basket_spot") {
            EXPECT_TRUE(b.is_null()) << "a catching position has no picture";
            location = true;
        }
        if (b.is_null()) continue;
        ASSERT_EQ(b.size(), 4u);
        EXPECT_LE(b[0].get<double>(), b[2].get<double>());
        EXPECT_LE(b[1].get<double>(), b[3].get<double>());
        if (i["kind"] == "start_board") {
            board = true;
            // The board and its icons stay on the screen.
            EXPECT_GE(b[0].get<double>(), 0);
            EXPECT_GE(b[1].get<double>(), 0);
            EXPECT_LE(b[2].get<double>(), W);
            EXPECT_LE(b[3].get<double>(), H);
        }
    }
    EXPECT_TRUE(board);
    EXPECT_TRUE(location);
}

// While a win or a fail screen holds the room there is no catch to make: the line is refused
// (it would otherwise dispatch into the frozen room, and can make a second basket).
TEST(AutomationItems, CatchIsRefusedWhileAnOutcomeScreenHoldsTheRoom) {
    for (const char* outcome : {"set caught 100", "set stopped 1"}) {
        SCOPED_TRACE(outcome);
        TempDir dir;
        const auto r = run_eggfall(headless(dir), std::string("goto play\nframes 110\n") + outcome +
                                                      "\nframes 20\ncatch 15 1\ndump\n");
        EXPECT_EQ(r.exit_code, 2);
        EXPECT_NE(r.err.find("line 5:"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("win or fail screen"), std::string::npos) << r.err;
        EXPECT_EQ(r.out.find("\"frame\""), std::string::npos);
    }
}

// A flight that takes an egg whose surprise is still cycling hands on a kind of the level's
// surprise list, whatever picture the surprise shows then: on level 100 (kinds 0-11) the flown
// item gives eggs or coins or time, never a loss of 20.
TEST(AutomationItems, AFlownSurpriseBecomesAKindItsLevelCanGive) {
    TempDir dir;
    const std::string start =
        "set level 100\ngoto play\nframes 110\nspawn egg 120 320 shelf=1\ndump\n";
    const auto first = run_eggfall(headless(dir), start);
    ASSERT_EQ(first.exit_code, 0) << first.err;
    std::uint64_t egg = 0;
    const auto spawned = dumps(first.out);
    for (const auto& i : spawned.back()["instances"])
        if (i["kind"] == "egg") egg = i["id"].get<std::uint64_t>();
    ASSERT_NE(egg, 0u);
    const auto r = run_eggfall(headless(dir), start + "attach " + std::to_string(egg) +
                                                  " 12\nframes 40\nset caught 30\ncatch 4 1\n"
                                                  "dump\nframes 30\ndump\n");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const auto d = dumps(r.out);
    ASSERT_EQ(d.size(), 3u);
    bool flown = false;
    for (const auto& i : d[1]["instances"]) {
        if (i["kind"] != "flown_egg" || !i["fields"]["has_item"].get<bool>()) continue;
        flown = true;
        const double kind = i["fields"]["item_kind"].get<double>();
        EXPECT_EQ(kind, static_cast<int>(kind));
        EXPECT_GE(kind, 0);
        EXPECT_LE(kind, 11);
    }
    EXPECT_TRUE(flown);
    // 30, the catch's own egg, the flown egg, and whatever the kind adds: never less.
    EXPECT_GE(d[2]["globals"]["caught"].get<int>(), 32);
}

struct BadLine {
    const char* name;
    const char* tail;
    const char* says;
};

// What a failure message and the test list show of the case.
void PrintTo(const BadLine& c, std::ostream* os) { *os << c.name << ": " << c.tail; }

class BadItemLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadItemLine, IsReportedAndStopsTheScript) {
    TempDir dir;
    const std::string script =
        std::string("goto play\nframes 110\n") + GetParam().tail + "\ndump\n";
    const auto r = run_eggfall(headless(dir), script);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.err.find("line 3:"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(GetParam().says), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("\"frame\""), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BadItemLine,
    ::testing::Values(BadLine{"catch_kind", "catch 25 0", "kind from 0 to 24"},
                      BadLine{"catch_shelf", "catch 0 4", "shelf from 0 to 3"},
                      BadLine{"catch_words", "catch coins 0", "catch takes KIND SHELF"},
                      BadLine{"catch_fraction", "catch 1.5 0", "catch takes KIND SHELF"},
                      BadLine{"attach_no_egg", "attach 5 0", "no active egg"},
                      // Beyond any id: refused before it is made one (the sanitized build
                      // reports the conversion otherwise).
                      BadLine{"attach_negative_id", "attach -1 0", "no active egg"},
                      BadLine{"attach_huge_id", "attach 1e300 0", "no active egg"},
                      BadLine{"attach_fraction_id", "attach 100005.5 0", "no active egg"},
                      BadLine{"attach_arity", "attach 5", "attach takes ID KIND"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AutomationItems, AttachRefusesAKindOutOfRangeAndASecondItem) {
    TempDir dir;
    const std::uint64_t egg = spawned_egg(dir);
    const std::string id = std::to_string(egg);
    const auto bad_kind = run_eggfall(headless(dir), kPrefix + "attach " + id + " 25\n");
    EXPECT_EQ(bad_kind.exit_code, 2);
    EXPECT_NE(bad_kind.err.find("kind from 0 to 24"), std::string::npos) << bad_kind.err;
    const auto twice =
        run_eggfall(headless(dir), kPrefix + "attach " + id + " 0\nattach " + id + " 1\n");
    EXPECT_EQ(twice.exit_code, 2);
    EXPECT_NE(twice.err.find("already carries an item"), std::string::npos) << twice.err;
}

}  // namespace
}  // namespace eggfall
