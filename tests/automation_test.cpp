// The headless command interface through the real binary: bad input is reported with its
// line and exit code 2, a seed makes a run reproducible, and the dump carries the state.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

#include "app/headless_runner.hpp"
#include "app/options.hpp"
#include "platform/headless/file_storage.hpp"
#include "platform/headless/headless_platform.hpp"
#include "tests/test_support.hpp"

namespace eggfall {
namespace {

using testing::run_eggfall;
using testing::TempDir;

std::string headless(const TempDir& dir, const std::string& extra = "") {
    return "--headless --seed 7 --save-dir '" + dir.path() + "' " + extra;
}

struct BadLine {
    const char* name;
    const char* script;
    int line;
    const char* says;
};

// What a failure message and the test list show of the case.
void PrintTo(const BadLine& c, std::ostream* os) { *os << c.name << " (line " << c.line << ")"; }

class BadScript : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadScript, IsReportedWithItsLineAndExitsTwoWithoutRunningFurther) {
    TempDir dir;
    const BadLine c = GetParam();
    const auto r = run_eggfall(headless(dir), c.script);
    EXPECT_EQ(r.exit_code, 2) << r.err;
    EXPECT_NE(r.err.find("line " + std::to_string(c.line) + ":"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    // Nothing after the bad line ran: no dump was printed after it.
    EXPECT_EQ(r.out.find("\"frame\""), std::string::npos) << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadScript,
    ::testing::Values(
        BadLine{"unknown_command", "frames 1\n\n# a comment\njump 3\ndump\n", 4, "unknown command"},
        BadLine{"missing_field", "set no_such_field 1\ndump\n", 1, "no field"},
        BadLine{"number_that_does_not_parse", "frames 1\nframes 1x\ndump\n", 2, "whole number"},
        BadLine{"set_value_not_a_number", "set coins lots\ndump\n", 1, "not a number"},
        BadLine{"whole_number_field_given_a_fraction", "set coins 1.5\ndump\n", 1, "whole"},
        BadLine{"flag_out_of_range", "set stopped 2\ndump\n", 1, "0 or 1"},
        BadLine{"tap_missing_y", "tap 10\ndump\n", 1, "two numbers"},
        BadLine{"unknown_room", "goto kitchen\ndump\n", 1, "no room"},
        BadLine{"unknown_kind", "spawn dragon 1 2\ndump\n", 1, "no object kind"},
        BadLine{"field_of_missing_instance", "field 999999999 x 1\ndump\n", 1, "no instance"},
        BadLine{"spawn_setting_junk", "spawn basket 1 2 x=abc\ndump\n", 1, "not a number"},
        BadLine{"ad_callback_without_scripted_ads", "ad initialised\ndump\n", 1, "scripted"},
        BadLine{"unknown_ad_type", "ad free_money\ndump\n", 1, "callback type"},
        // Numbers beyond what their use can hold are refused, never converted.
        BadLine{"frames_beyond_any_count", "frames 1\nframes 1e19\ndump\n", 2, "whole number"},
        BadLine{"frames_negative", "frames -1\ndump\n", 1, "whole number"},
        BadLine{"field_of_a_negative_id", "field -1 x 1\ndump\n", 1, "no instance"},
        BadLine{"field_of_a_huge_id", "field 1e300 x 1\ndump\n", 1, "no instance"},
        BadLine{"depth_beyond_an_int", "field 100005 depth 1e300\ndump\n", 1, "out of range"},
        BadLine{"depth_just_beyond_an_int", "field 100005 depth 3e9\ndump\n", 1, "out of range"},
        BadLine{"depth_a_fraction", "field 100005 depth 2.5\ndump\n", 1, "whole number"},
        BadLine{"frame_far_too_large", "field 100005 frame 1e300\ndump\n", 1, "out of range"},
        BadLine{"frame_far_too_small", "field 100005 frame -1e300\ndump\n", 1, "out of range"},
        BadLine{"egg_item_beyond_any_id",
                "goto play\nframes 1\nspawn egg 100 100 item=1e300\ndump\n", 3, "out of range"},
        BadLine{"tap_far_outside", "tap 1e300 10\ndump\n", 1, "out of range"},
        BadLine{"spawn_far_outside", "spawn side_pad -1e300 10\ndump\n", 1, "out of range"},
        BadLine{"view_width_huge", "set VIEW_WIDTH 1e300\ndump\n", 1, "out of range"},
        BadLine{"view_width_too_wide", "set VIEW_WIDTH 5000\ndump\n", 1, "VIEW_WIDTH takes"},
        BadLine{"view_height_zero", "set VIEW_HEIGHT 0\ndump\n", 1, "VIEW_HEIGHT takes"},
        BadLine{"camera_too_wide", "set camera_width 100000\ndump\n", 1, "camera_width takes"}),
    [](const auto& info) { return std::string(info.param.name); });

// One game at a time on a save folder: a second headless start on a folder another game holds
// (here one in this very process) says so on standard error and exits 3, before it reads or
// writes anything; another folder is free.
TEST(Automation, AStartOnASaveFolderAnotherGameHoldsIsRefused) {
    TempDir dir;
    FileStorage holder(dir.path());
    holder.write_atomic("Save.sav", "[main]\ncoins = 9\n");
    AppOptions o;
    o.headless = true;
    o.save_dir = dir.path();
    o.seed = 7;
    std::istringstream in("set coins 1\nsave\ndump\n");
    std::ostringstream out, err;
    EXPECT_EQ(run_headless(o, in, out, err), kExitFolderInUse);
    EXPECT_EQ(kExitFolderInUse, 3);
    EXPECT_NE(
        err.str().find("Eggfall is already running with this save folder (" + dir.path() + ")"),
        std::string::npos)
        << err.str();
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(*holder.read("Save.sav"), "[main]\ncoins = 9\n");
    TempDir other;
    o.save_dir = other.path();
    std::istringstream in2("dump\n");
    EXPECT_EQ(run_headless(o, in2, out, err), 0);
}

// A long run keeps only the latest log lines in memory.
TEST(Automation, TheHeadlessDeviceKeepsABoundedTailOfTheLog) {
    HeadlessDevice device(1);
    device.echo_log = false;
    for (size_t i = 0; i < 3 * HeadlessDevice::kKeptLines; ++i) device.log(std::to_string(i));
    ASSERT_EQ(device.lines.size(), HeadlessDevice::kKeptLines);
    EXPECT_EQ(device.lines.front(), std::to_string(2 * HeadlessDevice::kKeptLines));
    EXPECT_EQ(device.lines.back(), std::to_string(3 * HeadlessDevice::kKeptLines - 1));
}

// A display of absurd size is refused; a merely extreme shape gets the view of the nearest
// shape the game lays out, so the map pages stay their usual size.
TEST(Automation, DisplaySizesAreBounded) {
    struct Case {
        const char* display;
        bool refused;
    };
    const Case cases[] = {{"1e300x1", true},    {"1000000000x1", true}, {"1x1e300", true},
                          {"100001x100", true}, {"100000x1", false},    {"1x100000", false},
                          {"4000x1000", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        TempDir dir;
        const auto r = run_eggfall(headless(dir, std::string("--display ") + c.display),
                                   "goto map\nframes 2\ndump\n");
        if (c.refused) {
            EXPECT_EQ(r.exit_code, 2);
            EXPECT_NE(r.err.find("--display: each side runs from 1 to 100000"), std::string::npos)
                << r.err;
            continue;
        }
        ASSERT_EQ(r.exit_code, 0) << r.err;
        const auto d = nlohmann::json::parse(r.out);
        EXPECT_LE(d["view"]["width"].get<double>(), 1920.0);
        EXPECT_LE(d["view"]["height"].get<double>(), 640.0);
        EXPECT_LE(d["instances"].size(), 400u);
    }
}

TEST(Automation, TheSameScriptAndSeedGiveTheSameDumpByteForByte) {
    const std::string script =
        "goto play\nframes 30\ntap 506.666 360\nframes 400\ndump\npress 80 200\nframes 200\n"
        "dump\n";
    TempDir a, b;
    const auto first = run_eggfall(headless(a), script);
    const auto second = run_eggfall(headless(b), script);
    ASSERT_EQ(first.exit_code, 0) << first.err;
    ASSERT_EQ(second.exit_code, 0) << second.err;
    EXPECT_FALSE(first.out.empty());
    EXPECT_EQ(first.out, second.out);
}

TEST(Automation, DumpCarriesTheStateInstancesAndOperations) {
    TempDir dir;
    const auto r = run_eggfall(headless(dir, "--display 1920x1080"),
                               "goto play\nset coins 12\nframes 2\ndump\nframes 1\ndump\n");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    std::istringstream lines(r.out);
    std::string first, second;
    std::getline(lines, first);
    std::getline(lines, second);
    const auto d = nlohmann::json::parse(first);
    EXPECT_EQ(d["room"], "play");
    EXPECT_EQ(d["view"]["camera_width"], 853);
    EXPECT_EQ(d["view"]["camera_height"], 480);
    EXPECT_DOUBLE_EQ(d["view"]["width"].get<double>(), 480.0 * 1920 / 1080);
    EXPECT_EQ(d["globals"]["coins"], 12);
    EXPECT_TRUE(d["globals"].contains("basket_locked"));
    EXPECT_TRUE(d["globals"].contains("board_items"));
    bool basket = false;
    for (const auto& inst : d["instances"]) {
        ASSERT_TRUE(inst.contains("fields"));
        if (inst["kind"] == "basket") basket = true;
    }
    EXPECT_TRUE(basket);
    // The room's start stopped all sounds and started its music: reported once, then gone.
    bool music = false;
    for (const auto& s : d["sounds"]) music = music || s.value("sound", "") == "play_song";
    EXPECT_TRUE(music);
    EXPECT_TRUE(nlohmann::json::parse(second)["sounds"].empty());
}

TEST(Automation, SpawnedInstancesTakeTheirSettingsAndFieldsCanBeSet) {
    TempDir dir;
    const auto r =
        run_eggfall(headless(dir), "goto play\nspawn side_pad 100 120 spot=2 depth=-3\ndump\n");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const auto d = nlohmann::json::parse(r.out.substr(0, r.out.find('\n')));
    const nlohmann::json* spawned = nullptr;
    for (const auto& inst : d["instances"])
        if (inst["kind"] == "side_pad" && inst["x"] == 100) spawned = &inst;
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ((*spawned)["fields"]["spot"], 2);
    EXPECT_EQ((*spawned)["depth"], -3);

    const auto id = (*spawned)["id"].get<long long>();
    const auto r2 = run_eggfall(headless(dir), "goto play\nspawn side_pad 100 120\nfield " +
                                                   std::to_string(id) + " x 55.5\ndump\n");
    ASSERT_EQ(r2.exit_code, 0) << r2.err;
    EXPECT_NE(r2.out.find("55.5"), std::string::npos);
}

TEST(Automation, TappingTapTargetThreeFromAScriptMovesTheBasketThatFrame) {
    TempDir dir;
    // 16:9 display: W = 853.333..., H = 480; tap target 3 stands at (W/2 + 80, H/2 + 120).
    // The level start board holds play from frame 2 to frame 102.
    const auto r =
        run_eggfall(headless(dir), "goto play\nframes 102\ntap 506.6667 360\nframes 1\ndump\n");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const auto d = nlohmann::json::parse(r.out);
    EXPECT_EQ(d["globals"]["basket_at"], 3);
    for (const auto& inst : d["instances"]) {
        if (inst["kind"] != "basket") continue;
        EXPECT_NEAR(inst["x"].get<double>(), 853.3333333 / 2 + 80, 1e-6);
        EXPECT_DOUBLE_EQ(inst["y"].get<double>(), 390);
    }
}

// Every instance carries the box its picture covers as drawn, so a test of the dump can check
// what covers what; instances without a picture carry null.
TEST(Automation, TheDumpGivesEachPictureItsBoxAsDrawn) {
    TempDir dir;
    const auto r = run_eggfall(headless(dir), "goto play\nspawn side_pad 100 120\ndump\n");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const auto d = nlohmann::json::parse(r.out.substr(0, r.out.find('\n')));
    int pads = 0, shelves = 0;
    for (const auto& inst : d["instances"]) {
        ASSERT_TRUE(inst.contains("bbox")) << inst["kind"];
        const auto& b = inst["bbox"];
        if (inst["kind"] == "side_pad" && inst["x"] == 100) {
            // A 110 x 110 pad with its origin in the middle.
            EXPECT_EQ(b, nlohmann::json::array({45, 65, 155, 175}));
            ++pads;
        }
        if (inst["kind"] == "level_setup") {
            EXPECT_TRUE(b.is_null());
        }
        if (inst["kind"] == "reveal_marker") {
            EXPECT_TRUE(b.is_null()) << "never drawn";
        }
        if (inst["kind"] == "left_shelf") {
            // A left shelf is mirrored: it runs from its inner end out to the left.
            EXPECT_DOUBLE_EQ(b[2].get<double>(), inst["x"].get<double>());
            EXPECT_LT(b[0].get<double>(), 0);
            ++shelves;
        }
    }
    EXPECT_EQ(pads, 1);
    EXPECT_EQ(shelves, 2);
}

}  // namespace
}  // namespace eggfall
