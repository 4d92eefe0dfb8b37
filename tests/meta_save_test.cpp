// The save file through the real start-up: what the game writes it reads back, damaged files
// are repaired with one log line, and a save killed at any moment leaves a whole file.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "app/wiring.hpp"
#include "core/game.hpp"
#include "meta/save_repair.hpp"
#include "meta/savescr.hpp"
#include "platform/headless/headless_platform.hpp"
#include "tests/test_support.hpp"

namespace eggfall {
namespace {

using testing::TempDir;

std::string slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

void spit(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
}

// One run of the game over a save folder that outlives it, so a second run reads what the
// first one wrote.
struct GameRun {
    explicit GameRun(const std::string& folder) : hp(folder, 3), platform(hp.platform()) {
        hp.device.echo_log = false;
        game = make_game(platform);
        game->start(1280, 720);
    }
    std::vector<std::string> save_log() const {
        std::vector<std::string> out;
        for (const auto& l : hp.device.lines)
            if (l.find("save file") != std::string::npos) out.push_back(l);
        return out;
    }
    HeadlessPlatform hp;
    Platform platform;
    std::unique_ptr<Game> game;
};

SaveValues values_of(const GameState& gs) { return save_values_of(gs); }

bool same(const SaveValues& a, const SaveValues& b) {
    return a.coins == b.coins && a.life == b.life && a.levelpro == b.levelpro &&
           a.nomusic == b.nomusic && a.nosound == b.nosound && a.donereview == b.donereview &&
           a.startlevel == b.startlevel && a.endlevel == b.endlevel;
}

std::string show(const SaveValues& v) {
    std::ostringstream s;
    s << "coins " << v.coins << " life " << v.life << " level " << v.levelpro << " music "
      << v.nomusic << " sound " << v.nosound << " review " << v.donereview << " group "
      << v.startlevel << "-" << v.endlevel;
    return s.str();
}

TEST(MetaSave, FirstRunStartsFromTheDefaultsAndWritesNothing) {
    TempDir dir;
    GameRun run(dir.path());
    for (int i = 0; i < 30; ++i) run.game->step({});
    EXPECT_TRUE(same(values_of(run.game->state), SaveValues{})) << show(values_of(run.game->state));
    EXPECT_FALSE(run.game->state.unblock);
    EXPECT_FALSE(std::filesystem::exists(dir.file("Save.sav")));
    EXPECT_TRUE(run.save_log().empty());
}

TEST(MetaSave, WhatTheGameWritesTheNextRunReadsBack) {
    const SaveValues cases[] = {
        {0, 4, 1, 0, 0, 0, 1, 6},
        {1234, 2, 45, 1, 0, 0, 43, 48},
        {7, 0, 300, 0, 1, 1, 295, 300},
        {0, 9, 511, 1, 1, 5, 511, 516},  // past the last block; review keeps any value
        {kMaxCount, 5, 7, 0, 0, 0, 7, 12},
    };
    for (const SaveValues& v : cases) {
        TempDir dir;
        {
            GameRun first(dir.path());
            apply_save_values(first.game->state, v);
            savescr(*first.game);
            EXPECT_TRUE(first.save_log().empty());
        }
        GameRun second(dir.path());
        // Life 0 with 7 coins is refilled at start-up; everything else comes back unchanged.
        SaveValues want = v;
        if (want.life == 0 && want.coins < 100) want.life = 5;
        EXPECT_TRUE(same(values_of(second.game->state), want))
            << "wrote " << show(v) << ", read " << show(values_of(second.game->state));
        EXPECT_TRUE(second.save_log().empty()) << second.save_log().front();
    }
}

TEST(MetaSave, EightKeysInSectionMainInTheirOrder) {
    const std::string text = write_save_text({12, 3, 20, 1, 0, 0, 19, 24});
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        if (!l.empty()) lines.push_back(l);
    const std::vector<std::string> want = {"[main]",     "coins = 12",   "life = 3",
                                           "CurrentLevel = 20", "music = 1", "sound = 0",
                                           "review = 0", "startlevel = 19", "endlevel = 24"};
    EXPECT_EQ(lines, want) << text;
}

TEST(MetaSave, StartUpRefillsLivesOnlyForPlayersWhoCannotBuyThem) {
    struct Case {
        int coins, life, want_life;
    } cases[] = {{99, 0, 5}, {100, 0, 0}, {0, 0, 5}, {0, 2, 2}, {500, 3, 3}};
    for (const Case& c : cases) {
        TempDir dir;
        spit(dir.file("Save.sav"), write_save_text({c.coins, c.life, 8, 0, 0, 0, 7, 12}));
        GameRun run(dir.path());
        EXPECT_EQ(run.game->state.life, c.want_life) << c.coins << " coins, " << c.life << " lives";
        EXPECT_EQ(run.game->state.coins, c.coins);
        EXPECT_TRUE(run.save_log().empty());
    }
}

const std::string kGood =
    "[main]\ncoins=50\nlife=3\nCurrentLevel=10\nmusic=1\nsound=0\nreview=0\nstartlevel=7\n"
    "endlevel=12\n";

TEST(MetaSave, DamagedFilesAreRepairedWithOneLogLine) {
    struct Case {
        const char* name;
        std::string text;
        SaveValues want;
    };
    const Case cases[] = {
        {"coins not a number",
         "[main]\ncoins=lots\nlife=3\nCurrentLevel=10\nmusic=0\nsound=0\nreview=0\n"
         "startlevel=7\nendlevel=12\n",
         {0, 3, 10, 0, 0, 0, 7, 12}},
        {"level with junk after it",
         "[main]\ncoins=5\nlife=3\nCurrentLevel=10x\nmusic=0\nsound=0\nreview=0\n"
         "startlevel=1\nendlevel=6\n",
         {5, 3, 1, 0, 0, 0, 1, 6}},
        {"negative counts",
         "[main]\ncoins=-50\nlife=-2\nCurrentLevel=10\nmusic=0\nsound=0\nreview=0\n"
         "startlevel=7\nendlevel=12\n",
         {0, 5, 10, 0, 0, 0, 7, 12}},  // no lives and no coins: the start-up refill gives five
        {"level 0",
         "[main]\ncoins=5\nlife=3\nCurrentLevel=0\nmusic=0\nsound=0\nreview=0\n"
         "startlevel=1\nendlevel=6\n",
         {5, 3, 1, 0, 0, 0, 1, 6}},
        {"level 600",
         "[main]\ncoins=5\nlife=3\nCurrentLevel=600\nmusic=0\nsound=0\nreview=0\n"
         "startlevel=595\nendlevel=600\n",
         {5, 3, 511, 0, 0, 0, 511, 516}},
        {"huge coin count",
         "[main]\ncoins=99999999999999999999\nlife=3\nCurrentLevel=10\nmusic=0\nsound=0\n"
         "review=0\nstartlevel=7\nendlevel=12\n",
         {kMaxCount, 3, 10, 0, 0, 0, 7, 12}},
        {"current level outside its group",
         "[main]\ncoins=5\nlife=3\nCurrentLevel=45\nmusic=0\nsound=0\nreview=0\n"
         "startlevel=1\nendlevel=6\n",
         {5, 3, 45, 0, 0, 0, 43, 48}},
        {"group of the wrong length",
         "[main]\ncoins=5\nlife=3\nCurrentLevel=8\nmusic=0\nsound=0\nreview=0\n"
         "startlevel=7\nendlevel=20\n",
         {5, 3, 8, 0, 0, 0, 7, 12}},
        {"switches outside 0 and 1",
         "[main]\ncoins=5\nlife=3\nCurrentLevel=8\nmusic=7\nsound=-1\nreview=0\n"
         "startlevel=7\nendlevel=12\n",
         {5, 3, 8, 1, 0, 0, 7, 12}},
        {"empty file", "", {0, 4, 1, 0, 0, 0, 1, 6}},
        {"binary junk", std::string("\x7f" "ELF\x02\x01\x00\x00\xff\xfe[main]\ncoins=9", 22),
         {0, 4, 1, 0, 0, 0, 1, 6}},
        {"text that is no ini", "this is not a save\n\x01\x02\x03", {0, 4, 1, 0, 0, 0, 1, 6}},
        {"missing keys", "[main]\ncoins=120\n", {120, 4, 1, 0, 0, 0, 1, 6}},
        {"missing group of a later level", "[main]\nCurrentLevel=100\nlife=2\n",
         {0, 2, 100, 0, 0, 0, 97, 102}},
        {"extra sections and keys", kGood + "bonus=3\n[cheats]\ncoins=99999\n",
         {50, 3, 10, 1, 0, 0, 7, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        spit(dir.file("Save.sav"), c.text);
        {
            GameRun run(dir.path());
            EXPECT_TRUE(same(values_of(run.game->state), c.want))
                << show(values_of(run.game->state));
            ASSERT_EQ(run.save_log().size(), 1u);
            EXPECT_NE(run.save_log()[0].find("repaired"), std::string::npos) << run.save_log()[0];
            for (int i = 0; i < 5; ++i) run.game->step({});
            savescr(*run.game);
        }
        // The next save is a sound file: read on its own it needs no repair.
        const SaveRead again = read_save_text(slurp(dir.file("Save.sav")));
        EXPECT_TRUE(again.repairs.empty()) << again.repairs.front();
        EXPECT_TRUE(same(again.values, c.want)) << show(again.values);
    }
}

TEST(MetaSave, AFailedWriteIsLoggedAndTheOldSaveStays) {
    TempDir dir;
    spit(dir.file("Save.sav"), kGood);
    GameRun run(dir.path());
    // A folder where the new file would be written makes the write fail.
    std::filesystem::create_directory(dir.file("Save.sav.tmp"));
    run.game->state.coins = 777;
    savescr(*run.game);
    ASSERT_EQ(run.save_log().size(), 1u);
    EXPECT_NE(run.save_log()[0].find("failed"), std::string::npos);
    EXPECT_EQ(slurp(dir.file("Save.sav")), kGood);
}

// Kills the real binary while it saves over and over; every time, the save left behind must
// be a whole one that the game wrote.
TEST(MetaSave, KillingTheGameMidSaveNeverLosesTheSave) {
    TempDir dir;
    const std::string save = dir.file("Save.sav");
    spit(save, write_save_text({0, 5, 1, 0, 0, 0, 1, 6}));
    // Each round pays 100 coins in the lives shop, which saves; the coins left count up.
    const std::string script = dir.file("loop.script");
    {
        std::ofstream f(script);
        for (int n = 1; n <= 20000; ++n)
            f << "set coins " << n + 100 << "\nspawn extra_life_obj 700 440 frame=0\n"
              << "tap 700 440\nframes 1\n";
    }
    // Each round is killed as soon as the save on disk shows a chosen number of rounds, so the
    // kill lands while the game goes on saving, at a point that depends on no clock: a loaded
    // machine only makes the wait longer.
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> kill_after(1, 200);
    std::set<int> seen;
    const int rounds = 100;
    for (int round = 0; round < rounds; ++round) {
        // Every round starts from no coins, so the count on disk tells how far this run got.
        spit(save, write_save_text({0, 5, 1, 0, 0, 0, 1, 6}));
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            const int devnull = ::open("/dev/null", O_WRONLY);
            dup2(devnull, 1);
            dup2(devnull, 2);
            execl(EGGFALL_BINARY, EGGFALL_BINARY, "--headless", "--script", script.c_str(),
                  "--save-dir", dir.path().c_str(), "--seed", "1", static_cast<char*>(nullptr));
            _exit(127);
        }
        const int target = kill_after(rng);
        bool reached = false;
        // Only a hung game ends this wait; it is not a measure of speed.
        for (int polls = 0; polls < 600000 && !reached; ++polls) {
            reached = read_save_text(slurp(save)).values.coins >= target;
            if (!reached) {
                int st = 0;
                if (waitpid(pid, &st, WNOHANG) == pid) FAIL() << "the game ended before it was killed";
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
        }
        kill(pid, SIGKILL);
        ASSERT_TRUE(reached) << "round " << round << ": the game never saved " << target << " rounds";
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended before it was killed";

        ASSERT_TRUE(std::filesystem::exists(save)) << "round " << round;
        const std::string text = slurp(save);
        ASSERT_FALSE(text.empty()) << "round " << round;
        const SaveRead r = read_save_text(text);
        ASSERT_TRUE(r.repairs.empty()) << "round " << round << ": " << r.repairs.front() << "\n"
                                       << text;
        EXPECT_EQ(r.values.life, 5);
        EXPECT_EQ(r.values.levelpro, 1);
        EXPECT_LE(r.values.coins, 20000);
        seen.insert(r.values.coins);
    }
    // The kills landed at many different points of the loop, not all before the first save.
    EXPECT_GT(seen.size(), 20u);
}

}  // namespace
}  // namespace eggfall
