// The balance report: its tables have a row per level and player, say what a direct headless
// run of the same level and seed says, come out the same on any number of threads, and its
// picture is a PNG of the promised size.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/balance_picture.hpp"
#include "app/balance_report.hpp"
#include "app/png_writer.hpp"
#include "tests/test_support.hpp"

namespace eggfall {
namespace {

using testing::run_eggfall;
using testing::slurp;
using testing::TempDir;

using Row = std::map<std::string, std::string>;

// A CSV file as rows keyed by the header's names.
std::vector<Row> read_csv(const std::string& text, std::string& header) {
    std::istringstream in(text);
    std::getline(in, header);
    std::vector<std::string> names;
    {
        std::istringstream h(header);
        std::string n;
        while (std::getline(h, n, ',')) names.push_back(n);
    }
    std::vector<Row> rows;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream l(line);
        std::string v;
        Row row;
        for (size_t i = 0; std::getline(l, v, ','); ++i) row[i < names.size() ? names[i] : "?"] = v;
        EXPECT_EQ(row.size(), names.size()) << line;
        rows.push_back(row);
    }
    return rows;
}

// The table without its last column, the processor time a frame took: everything else comes
// out the same in every run.
std::string without_timing(const std::string& text) {
    std::istringstream in(text);
    std::string out, line;
    while (std::getline(in, line)) {
        const size_t comma = line.rfind(',');
        out += (comma == std::string::npos ? line : line.substr(0, comma)) + "\n";
    }
    return out;
}

// Levels 244-246 hold a level the human-like player loses (245) next to ones it wins.
constexpr const char* kRange = "--balance --balance-levels 244-246 --balance-seeds 2";

struct Report {
    testing::ProcessResult result;
    std::string table, runs, png;
};

Report balance(const TempDir& dir, const std::string& name, int jobs) {
    Report r;
    const std::string out = dir.file(name);
    r.result = run_eggfall(
        std::string(kRange) + " --jobs " + std::to_string(jobs) + " --balance-out '" + out + "'",
        "");
    r.table = slurp(out + "/balance.csv");
    r.runs = slurp(out + "/balance-runs.csv");
    r.png = slurp(out + "/balance.png");
    return r;
}

class BalanceReport : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new TempDir;
        one_ = new Report(balance(*dir_, "one", 1));
        three_ = new Report(balance(*dir_, "three", 3));
    }
    static void TearDownTestSuite() {
        delete one_;
        delete three_;
        delete dir_;
    }
    static TempDir* dir_;
    static Report* one_;
    static Report* three_;
};
TempDir* BalanceReport::dir_ = nullptr;
Report* BalanceReport::one_ = nullptr;
Report* BalanceReport::three_ = nullptr;

TEST_F(BalanceReport, WritesARowPerLevelAndPlayerAndARowPerPlay) {
    ASSERT_EQ(one_->result.exit_code, 0) << one_->result.err;
    std::string header;
    const auto table = read_csv(one_->table, header);
    EXPECT_EQ(header,
              "level,page,player,plays,target,eggs_laid,caught,broken,won,margin,specials_caught,"
              "in_basket,breaks_left,time_left_s,capped,us_per_frame");
    ASSERT_EQ(table.size(), 6u);
    const char* const order[][2] = {{"244", "perfect"}, {"244", "human"},   {"245", "perfect"},
                                    {"245", "human"},   {"246", "perfect"}, {"246", "human"}};
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].at("level"), order[i][0]);
        EXPECT_EQ(table[i].at("player"), order[i][1]);
        EXPECT_EQ(table[i].at("page"), "9");
        EXPECT_EQ(table[i].at("plays"), "2");
        EXPECT_EQ(table[i].at("capped"), "0");
    }
    const auto runs = read_csv(one_->runs, header);
    EXPECT_EQ(header,
              "level,page,player,play,seed,target,eggs_laid,caught,broken,won,margin,"
              "specials_caught,in_basket,breaks_left,time_left_s,frames,capped,us_per_frame");
    ASSERT_EQ(runs.size(), 12u);
    // Each summary is the mean of its plays; both players meet the same seeds.
    for (size_t i = 0; i < table.size(); ++i) {
        const Row& a = runs[2 * i];
        const Row& b = runs[2 * i + 1];
        EXPECT_EQ(a.at("level"), table[i].at("level"));
        EXPECT_EQ(b.at("player"), table[i].at("player"));
        EXPECT_DOUBLE_EQ((std::stod(a.at("caught")) + std::stod(b.at("caught"))) / 2,
                         std::stod(table[i].at("caught")));
        EXPECT_DOUBLE_EQ((std::stod(a.at("won")) + std::stod(b.at("won"))) / 2,
                         std::stod(table[i].at("won")));
        EXPECT_EQ(a.at("seed"), runs[(2 * i) ^ 2].at("seed")) << "row " << 2 * i;
        // Eggs that came into play went into a basket, broke, or were still about at the end.
        for (const Row* r : {&a, &b})
            EXPECT_GE(std::stoi(r->at("eggs_laid")),
                      std::stoi(r->at("in_basket")) + std::stoi(r->at("broken")));
        // A frame took some time, and the level's figure is the mean over the frames of its
        // plays: between the two (less the rounding to three places).
        const double ua = std::stod(a.at("us_per_frame")), ub = std::stod(b.at("us_per_frame"));
        const double mean = std::stod(table[i].at("us_per_frame"));
        EXPECT_GT(ua, 0);
        EXPECT_GT(ub, 0);
        EXPECT_GE(mean, std::min(ua, ub) - 0.0015);
        EXPECT_LE(mean, std::max(ua, ub) + 0.0015);
    }
    EXPECT_NE(one_->result.out.find("perfect    won "), std::string::npos) << one_->result.out;
    EXPECT_NE(one_->result.out.find("human-like won "), std::string::npos);
    EXPECT_NE(one_->result.out.find(" of 3 levels"), std::string::npos);
    EXPECT_NE(one_->result.out.find("balance: a frame took "), std::string::npos);
}

TEST_F(BalanceReport, ComesOutTheSameOnOneThreadOrThree) {
    ASSERT_EQ(three_->result.exit_code, 0) << three_->result.err;
    EXPECT_FALSE(one_->table.empty());
    EXPECT_EQ(without_timing(one_->table), without_timing(three_->table));
    EXPECT_EQ(without_timing(one_->runs), without_timing(three_->runs));
    EXPECT_EQ(one_->png, three_->png);
}

// Every play of the report, replayed by the headless mode with its seed and its player's skill,
// ends in the same counts and the same outcome. Among them are won and lost plays.
TEST_F(BalanceReport, SaysWhatADirectHeadlessRunOfTheLevelSays) {
    std::string header;
    const auto runs = read_csv(one_->runs, header);
    ASSERT_FALSE(runs.empty());
    int won = 0, lost = 0;
    for (const Row& r : runs) {
        SCOPED_TRACE("level " + r.at("level") + " " + r.at("player") + " play " + r.at("play"));
        TempDir save;
        std::string args = "--headless --ads scripted --autoplay --seed " + r.at("seed") +
                           " --save-dir '" + save.path() + "'";
        if (r.at("player") == "human")
            args += " --autoplay-skill " + std::to_string(kHumanReaction) + "," +
                    std::to_string(kHumanWrong);
        const int level = std::stoi(r.at("level"));
        const int group = (level - 1) / 6 * 6 + 1;
        const std::string script = "set level " + r.at("level") + "\nset group_first " +
                                   std::to_string(group) + "\nset group_last " +
                                   std::to_string(group + 5) + "\nset lives 5\ngoto play\nframes " +
                                   r.at("frames") + "\ndump\n";
        const auto out = run_eggfall(args, script);
        ASSERT_EQ(out.exit_code, 0) << out.err;
        const auto dump = nlohmann::json::parse(out.out);
        const auto& g = dump["globals"];
        EXPECT_EQ(std::to_string(g["caught"].get<int>()), r.at("caught"));
        EXPECT_EQ(std::to_string(g["broken"].get<int>()), r.at("broken"));
        char time_left[32];
        std::snprintf(time_left, sizeof time_left, "%.2f", g["time_left"].get<int>() / 60.0);
        EXPECT_EQ(time_left, r.at("time_left_s"));
        bool celebration = false, fail = false;
        for (const auto& inst : dump["instances"]) {
            celebration = celebration || inst["kind"] == "win_screen";
            fail = fail || inst["kind"] == "fail_screen";
        }
        EXPECT_EQ(celebration, r.at("won") == "1");
        EXPECT_EQ(fail, r.at("won") == "0");
        // A win moves the save on to the next level.
        EXPECT_EQ(g["level"].get<int>(), level + (r.at("won") == "1" ? 1 : 0));
        (r.at("won") == "1" ? won : lost) += 1;
    }
    EXPECT_GT(won, 0);
    EXPECT_GT(lost, 0);
}

std::uint32_t be32(const std::string& s, size_t at) {
    std::uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<std::uint8_t>(s[at + i]);
    return v;
}

std::uint32_t crc32_of(const std::string& s, size_t from, size_t n) {
    std::uint32_t c = 0xffffffffu;
    for (size_t i = from; i < from + n; ++i) {
        c ^= static_cast<std::uint8_t>(s[i]);
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xffffffffu;
}

// The picture is a whole PNG: its signature, an RGB header of the promised size, chunks whose
// checksums hold, and the end chunk last. (The SDL tests decode it pixel for pixel.)
TEST_F(BalanceReport, ItsPictureIsAPngOfThePromisedSize) {
    const std::string& png = one_->png;
    ASSERT_GT(png.size(), 8u + 25u + 12u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    size_t at = 8;
    std::vector<std::string> types;
    while (at + 12 <= png.size()) {
        const std::uint32_t len = be32(png, at);
        ASSERT_LE(at + 12 + len, png.size());
        types.push_back(png.substr(at + 4, 4));
        EXPECT_EQ(be32(png, at + 8 + len), crc32_of(png, at + 4, len + 4)) << types.back();
        if (types.back() == "IHDR") {
            EXPECT_EQ(be32(png, at + 8), static_cast<std::uint32_t>(kBalancePictureWidth));
            EXPECT_EQ(be32(png, at + 12), static_cast<std::uint32_t>(kBalancePictureHeight));
            EXPECT_EQ(png[at + 16], 8);  // bits a channel
            EXPECT_EQ(png[at + 17], 2);  // RGB
        }
        at += 12 + len;
    }
    EXPECT_EQ(at, png.size());
    ASSERT_GE(types.size(), 3u);
    EXPECT_EQ(types.front(), "IHDR");
    EXPECT_EQ(types.back(), "IEND");
}

// A play that reaches the frame cap is stopped there, said so on standard error, counted as
// lost and marked capped in both tables.
TEST(BalanceCap, APlayWithoutAnOutcomeStopsAtTheCapAndSaysSo) {
    BalanceConfig c;
    c.first = 1;
    c.last = 2;
    c.plays = 1;
    c.jobs = 2;
    c.frame_cap = 200;  // the start board alone takes 102
    c.players = {{"perfect", 0, 0}, {"human", kHumanReaction, kHumanWrong}};
    ::testing::internal::CaptureStderr();
    const auto runs = run_balance(c);
    const std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(runs.size(), 4u);
    for (const BalanceRun& r : runs) {
        EXPECT_TRUE(r.capped);
        EXPECT_FALSE(r.won);
        EXPECT_EQ(r.frames, 200);
        EXPECT_LT(r.margin, 0) << "short of the target";
        const std::string line = "balance: level " + std::to_string(r.level) + ", " +
                                 c.players[static_cast<size_t>(r.player)].name + ", seed " +
                                 std::to_string(r.seed) + ": no outcome after 200 frames";
        EXPECT_NE(err.find(line), std::string::npos) << err;
    }
    std::string header;
    for (const Row& row : read_csv(balance_table_csv(c, runs), header)) {
        EXPECT_EQ(row.at("capped"), "1");
        EXPECT_EQ(row.at("won"), "0.000");
    }
    // Without a cap in reach the same plays end in their outcome.
    c.frame_cap = kBalanceFrameCap;
    for (const BalanceRun& r : run_balance(c)) {
        EXPECT_FALSE(r.capped);
        EXPECT_GT(r.frames, 200);
    }
}

// The report keeps its saves in memory: it takes no folder for them, not even the one it runs
// in, so it never stands in a game's way nor leaves a file behind.
TEST(BalanceCap, TheReportTouchesNoFolderForItsSaves) {
    TempDir dir;
    const std::filesystem::path was = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    BalanceConfig c;
    c.first = c.last = 7;
    c.plays = 1;
    c.jobs = 2;
    c.frame_cap = 200;
    c.players = {{"perfect", 0, 0}, {"human", kHumanReaction, kHumanWrong}};
    ::testing::internal::CaptureStderr();
    const auto runs = run_balance(c);
    ::testing::internal::GetCapturedStderr();
    std::filesystem::current_path(was);
    EXPECT_EQ(runs.size(), 2u);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(BalanceOptions, BadValuesAreReportedAndNothingRuns) {
    struct Case {
        const char* args;
        const char* says;
    };
    const Case cases[] = {
        {"--balance --balance-levels 0-5", "--balance-levels"},
        {"--balance --balance-levels 9-3", "--balance-levels"},
        {"--balance --balance-levels 1-511", "--balance-levels"},
        {"--balance --balance-levels 7", "--balance-levels"},
        {"--balance --balance-seeds 0", "--balance-seeds"},
        {"--balance --jobs -2", "--jobs"},
        {"--balance --headless", "separate modes"},
        {"--headless --autoplay-skill 12", "--autoplay-skill"},
        {"--headless --autoplay-skill 12,1.5", "--autoplay-skill"},
        {"--headless --autoplay-skill -1,0", "--autoplay-skill"},
        {"--headless --autoplay-skill 601,0", "--autoplay-skill"},
        {"--headless --autoplay-skill 12,0.05x", "--autoplay-skill"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        TempDir dir;
        const auto r = run_eggfall(std::string(c.args) + " --balance-out '" + dir.file("out") +
                                       "' --save-dir '" + dir.path() + "'",
                                   "quit\n");
        EXPECT_EQ(r.exit_code, 2) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(dir.file("out/balance.csv")));
    }
    // A folder that cannot be made is said so, and the exit says it failed.
    TempDir dir;
    std::ofstream(dir.file("a-file")) << "x";
    const auto r = run_eggfall(
        "--balance --balance-levels 1-1 --balance-out '" + dir.file("a-file") + "'", "");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("cannot make the folder"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace eggfall
