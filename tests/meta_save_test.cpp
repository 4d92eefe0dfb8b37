// The save file through the real start-up: what the game writes it reads back, byte for byte
// in the INI library's form; damaged files are repaired with one log line, and a save stopped
// before any step of its write leaves a whole file.
#define SI_IMPLEMENTATION
#include <SimpleIni.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "app/wiring.hpp"
#include "core/game.hpp"
#include "data/level_numbers.hpp"
#include "meta/save_file.hpp"
#include "meta/save_repair.hpp"
#include "platform/headless/atomic_file.hpp"
#include "platform/headless/headless_platform.hpp"
#include "tests/test_support.hpp"

namespace eggfall {
namespace {

using testing::slurp;
using testing::spit;
using testing::TempDir;

// One run of the game over a save folder that outlives it, so a second run reads what the
// first one wrote.
struct GameRun {
    // `storage` stands in for the folder's own storage, to inject faults.
    explicit GameRun(const std::string& folder, Storage* storage = nullptr)
        : hp(folder, 3), platform(with_storage(hp.platform(), storage)) {
        hp.device.echo_log = false;
        game = make_game(platform);
        game->start(1280, 720);
    }
    static Platform with_storage(Platform p, Storage* storage) {
        return storage ? Platform{p.audio, p.ads, p.device, *storage} : p;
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

// The real folder's storage, with read and write errors to order, as a failing disk or a file
// the player may not read would give them.
struct FaultyStorage : Storage {
    explicit FaultyStorage(const std::string& folder) : real(folder) {}
    bool exists(const std::string& name) override { return real.exists(name); }
    std::optional<std::string> read(const std::string& name) override {
        if (read_error.empty()) return real.read(name);
        error = read_error;
        return std::nullopt;
    }
    bool write_atomic(const std::string& name, std::string_view content) override {
        ++writes;
        if (write_error.empty()) return real.write_atomic(name, content);
        error = write_error;
        return false;
    }
    bool remove(const std::string& name) override { return real.remove(name); }
    std::string last_error() const override { return error; }
    FileStorage real;
    std::string read_error, write_error, error;
    int writes = 0;
};

int count_containing(const std::vector<std::string>& lines, const std::string& part) {
    int n = 0;
    for (const auto& l : lines) n += l.find(part) != std::string::npos;
    return n;
}

SaveValues values_of(const GameState& gs) { return save_values_of(gs); }

bool same(const SaveValues& a, const SaveValues& b) {
    return a.coins == b.coins && a.lives == b.lives && a.level == b.level &&
           a.music_off == b.music_off && a.sound_off == b.sound_off &&
           a.review_done == b.review_done && a.group_first == b.group_first &&
           a.group_last == b.group_last;
}

std::string show(const SaveValues& v) {
    std::ostringstream s;
    s << "coins " << v.coins << " life " << v.lives << " level " << v.level << " music "
      << v.music_off << " sound " << v.sound_off << " review " << v.review_done << " group "
      << v.group_first << "-" << v.group_last;
    return s.str();
}

TEST(MetaSave, FirstRunStartsFromTheDefaultsAndWritesNothing) {
    TempDir dir;
    GameRun run(dir.path());
    for (int i = 0; i < 30; ++i) run.game->step({});
    EXPECT_TRUE(same(values_of(run.game->state), SaveValues{})) << show(values_of(run.game->state));
    EXPECT_FALSE(run.game->state.unlock_due);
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
            save_game(*first.game);
            EXPECT_TRUE(first.save_log().empty());
        }
        GameRun second(dir.path());
        // Life 0 with 7 coins is refilled at start-up; everything else comes back unchanged.
        SaveValues want = v;
        if (want.lives == 0 && want.coins < 100) want.lives = 5;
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
    const std::vector<std::string> want = {
        "[main]",    "coins = 12", "life = 3",        "CurrentLevel = 20", "music = 1",
        "sound = 0", "review = 0", "startlevel = 19", "endlevel = 24"};
    EXPECT_EQ(lines, want) << text;
}

// The game writes its save with its own writer, which must give the very bytes the INI library
// gives for the same values: players' files and other tools rely on that form.
TEST(MetaSave, TheSaveIsWrittenByteForByteAsTheIniLibraryWritesIt) {
    const auto library_text = [](const SaveValues& v) {
        CSimpleIniA ini;
        ini.SetUnicode(false);
        const char* const keys[] = {"coins", "life",   "CurrentLevel", "music",
                                    "sound", "review", "startlevel",   "endlevel"};
        const long values[] = {v.coins,     v.lives,       v.level,       v.music_off,
                               v.sound_off, v.review_done, v.group_first, v.group_last};
        for (size_t i = 0; i < std::size(keys); ++i) ini.SetLongValue("main", keys[i], values[i]);
        std::string text;
        ini.Save(text);
        return text;
    };
    std::vector<SaveValues> cases = {
        SaveValues{},
        {12, 3, 20, 1, 0, 0, 19, 24},
        {kMaxCount, kMaxCount, kLastLevel, 1, 1, 1, 511, 516},
        {-1, -5, -100, -1, 2, -7, -5, 0},
        {INT_MAX, INT_MIN, INT_MAX, INT_MIN, INT_MAX, INT_MIN, INT_MIN, INT_MAX},
        {1000000000, 99, 42, 0, 0, 123456789, 37, 42},
    };
    // Every key through the powers of ten and their neighbours, both signs.
    for (long long p = 1; p <= 1000000000LL; p *= 10)
        for (long long d : {-1LL, 0LL, 1LL})
            for (int sign : {1, -1}) {
                const int n = static_cast<int>(sign * (p + d));
                cases.push_back({n, n / 2, n % 512, n & 1, n % 3, -n, n / 7, n - 9});
            }
    for (const SaveValues& v : cases) {
        SCOPED_TRACE(show(v));
        char text[kSaveTextMax];
        const std::size_t n = format_save_text(v, text);
        EXPECT_EQ(std::string(text, n), library_text(v));
        EXPECT_EQ(write_save_text(v), library_text(v));
    }
}

TEST(MetaSave, StartUpRefillsLivesOnlyForPlayersWhoCannotBuyThem) {
    struct Case {
        int coins, life, want_life;
    } cases[] = {{99, 0, 5}, {100, 0, 0}, {0, 0, 5}, {0, 2, 2}, {500, 3, 3}};
    for (const Case& c : cases) {
        TempDir dir;
        spit(dir.file("Save.sav"), write_save_text({c.coins, c.life, 8, 0, 0, 0, 7, 12}));
        GameRun run(dir.path());
        EXPECT_EQ(run.game->state.lives, c.want_life)
            << c.coins << " coins, " << c.life << " lives";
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
        {"binary junk",
         std::string("\x7f"
                     "ELF\x02\x01\x00\x00\xff\xfe[main]\ncoins=9",
                     22),
         {0, 4, 1, 0, 0, 0, 1, 6}},
        {"text that is no ini", "this is not a save\n\x01\x02\x03", {0, 4, 1, 0, 0, 0, 1, 6}},
        {"missing keys", "[main]\ncoins=120\n", {120, 4, 1, 0, 0, 0, 1, 6}},
        {"missing group of a later level",
         "[main]\nCurrentLevel=100\nlife=2\n",
         {0, 2, 100, 0, 0, 0, 97, 102}},
        {"extra sections and keys",
         kGood + "bonus=3\n[cheats]\ncoins=99999\n",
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
            save_game(*run.game);
        }
        // The next save is a sound file: read on its own it needs no repair.
        const SaveRead again = read_save_text(slurp(dir.file("Save.sav")));
        EXPECT_TRUE(again.repairs.empty()) << again.repairs.front();
        EXPECT_TRUE(same(again.values, c.want)) << show(again.values);
    }
}

// A bad byte costs at most the entry it stands in; everything else is read, and the next save
// keeps it.
TEST(MetaSave, OneBadByteCostsAtMostItsOwnEntry) {
    const std::string nul(1, '\0');
    struct Case {
        const char* name;
        std::string text;
        SaveValues want;
        bool repaired;
    };
    const std::string head = "[main]\ncoins=80\nlife=2\nCurrentLevel=200\nmusic=1\nsound=0\n";
    const std::string tail = "review=0\nstartlevel=199\nendlevel=204\n";
    const Case cases[] = {
        {"in a trailing comment",
         head + tail + "; saved by" + nul + " hand\n",
         {80, 2, 200, 1, 0, 0, 199, 204},
         false},
        {"on a line of its own", head + nul + "\n" + tail, {80, 2, 200, 1, 0, 0, 199, 204}, true},
        {"after a value",
         head + "review=0" + nul + "\nstartlevel=199\nendlevel=204\n",
         {80, 2, 200, 1, 0, 0, 199, 204},
         true},
        {"in the coins",
         "[main]\ncoins=8" + nul +
             "0\nlife=2\nCurrentLevel=200\nmusic=1\n"
             "sound=0\n" +
             tail,
         {0, 2, 200, 1, 0, 0, 199, 204},
         true},
        {"a stray 0xff byte", head + "\xff\n" + tail, {80, 2, 200, 1, 0, 0, 199, 204}, true},
        // One bit turns a newline into a vertical tab (0x0b) or a form feed (0x0c is two bits);
        // both still end the line.
        {"a newline turned vertical tab",
         "[main]\ncoins=80\nlife=2\nCurrentLevel=200\vmusic=1\nsound=0\n" + tail,
         {80, 2, 200, 1, 0, 0, 199, 204},
         false},
        {"a newline turned form feed",
         "[main]\ncoins=80\fl"
         "ife=2\nCurrentLevel=200\nmusic=1\nsound=0\n" +
             tail,
         {80, 2, 200, 1, 0, 0, 199, 204},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        spit(dir.file("Save.sav"), c.text);
        {
            GameRun run(dir.path());
            EXPECT_TRUE(same(values_of(run.game->state), c.want))
                << show(values_of(run.game->state));
            EXPECT_EQ(run.save_log().size(), c.repaired ? 1u : 0u);
            // A log line shows a bad byte as its code, never the byte itself.
            for (const auto& l : run.save_log()) {
                EXPECT_EQ(l.find('\0'), std::string::npos);
                EXPECT_EQ(l.find('\xff'), std::string::npos);
            }
            save_game(*run.game);
        }
        EXPECT_TRUE(same(read_save_text(slurp(dir.file("Save.sav"))).values, c.want));
    }
}

// Values as a hand or another INI writer puts them are read without a repair.
TEST(MetaSave, WholeNumbersAreReadInTheFormsINIWritersUse) {
    struct Case {
        const char* line;
        int want;
    };
    const Case cases[] = {
        {"coins = \"77\"", 77},    {"coins='77'", 77},
        {"coins=77.000000", 77},   {"coins = 77 ; from the shop", 77},
        {"coins=77 # a note", 77}, {"coins=+77", 77},
        {"coins =\t 77 \t", 77},   {"coins=\"77\" ; quoted", 77},
        {"coins=7.7e1", 77},       {"  coins=77", 77},
        {"coins=0077", 77},        {"coins=77\r", 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const SaveRead r = read_save_text("[main]\n" + std::string(c.line) +
                                          "\nlife=4\nCurrentLevel=14.000000\nmusic=0\nsound=0\n"
                                          "review=0\nstartlevel=13\nendlevel=18\n");
        EXPECT_EQ(r.values.coins, c.want);
        EXPECT_EQ(r.values.level, 14);
        EXPECT_TRUE(r.repairs.empty()) << r.repairs.front();
    }
}

// What is really not a whole number is still repaired, and the log says so.
TEST(MetaSave, ValuesThatAreNoWholeNumberAreRepairedAndSaid) {
    struct Case {
        const char* line;
        int want_level;
        const char* note;
    };
    const Case cases[] = {
        {"CurrentLevel=14.5", 14, "CurrentLevel '14.5' is not a whole number, took 14"},
        {"CurrentLevel=\"fourteen\"", 1, "CurrentLevel '\"fourteen\"' is not a number, took 1"},
        {"CurrentLevel=", 1, "CurrentLevel '' is not a number, took 1"},
        {"CurrentLevel=0x0e", 1, "is not a number"},
        {"CurrentLevel=1e300", 511, "CurrentLevel 1e300 out of range, took 511"},
        {"CurrentLevel=-1e300", 1, "CurrentLevel -1e300 out of range, took 1"},
        {"CurrentLevel=1e400", 511, "CurrentLevel 1e400 out of range, took 511"},
        {"CurrentLevel=-1e400", 1, "CurrentLevel -1e400 out of range, took 1"},
        {"CurrentLevel=1e-400", 1, "CurrentLevel '1e-400' is not a whole number, took 0"},
        {"CurrentLevel=nan", 1, "is not a number"},
        {"CurrentLevel=inf", 1, "is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const SaveRead r = read_save_text("[main]\n" + std::string(c.line) + "\n");
        EXPECT_EQ(r.values.level, c.want_level);
        std::string all;
        for (const auto& n : r.repairs) all += n + "; ";
        EXPECT_NE(all.find(c.note), std::string::npos) << all;
    }
}

// The repair line tells what the file holds and what the game made of it.
TEST(MetaSave, TheRepairLineTellsTheTruth) {
    auto notes_of = [](const std::string& text) {
        std::string all;
        for (const auto& n : read_save_text(text).repairs) all += n + "; ";
        return all;
    };
    // Names are matched without regard to case, and then they are read, not ignored.
    const SaveRead upper = read_save_text(
        "[MAIN]\nCOINS=12\nLife=3\ncurrentlevel=8\nMUSIC=0\nSound=1\nREVIEW=0\nStartLevel=7\n"
        "ENDLEVEL=12\n");
    EXPECT_TRUE(same(upper.values, {12, 3, 8, 0, 1, 0, 7, 12})) << show(upper.values);
    EXPECT_TRUE(upper.repairs.empty()) << upper.repairs.front();

    const std::string dup = notes_of(kGood + "coins=60\n");
    EXPECT_NE(dup.find("coins is given 2 times, took '60'"), std::string::npos) << dup;
    EXPECT_EQ(read_save_text(kGood + "coins=60\n").values.coins, 60);
    // A junk last value does not hide a good earlier one.
    EXPECT_EQ(read_save_text(kGood + "coins=lots\n").values.coins, 50);

    const std::string digits23 = "12345678901234567890123";
    const std::string big = notes_of("[main]\ncoins=" + digits23 + "\n");
    EXPECT_NE(big.find("coins " + digits23 + " out of range, took 999999999"), std::string::npos)
        << big;
    const std::string group = notes_of("[main]\nCurrentLevel=8\nstartlevel=-" + digits23 + "\n");
    EXPECT_NE(group.find("group -" + digits23 + "-6 does not hold level 8"), std::string::npos)
        << group;

    const std::string extra = notes_of(kGood + "bonus=3\n[cheats]\ncoins=99999\nlife=9\n");
    EXPECT_NE(extra.find("unknown keys in [main] ignored: bonus"), std::string::npos) << extra;
    EXPECT_NE(extra.find("other sections ignored: [cheats] with 2 entries"), std::string::npos)
        << extra;
    EXPECT_EQ(notes_of(kGood).find("ignored"), std::string::npos);
}

TEST(MetaSave, AFailedWriteIsLoggedAndTheOldSaveStays) {
    TempDir dir;
    spit(dir.file("Save.sav"), kGood);
    FaultyStorage storage(dir.path());
    GameRun run(dir.path(), &storage);
    storage.write_error = "writing " + dir.file("Save.sav") + " failed: no space left on device";
    run.game->state.coins = 777;
    save_game(*run.game);
    ASSERT_EQ(run.save_log().size(), 1u);
    // Why and where, in the words of the storage.
    EXPECT_NE(run.save_log()[0].find(storage.write_error), std::string::npos) << run.save_log()[0];
    EXPECT_EQ(slurp(dir.file("Save.sav")), kGood);
    // Once the disk is back the next save goes through.
    storage.write_error.clear();
    save_game(*run.game);
    EXPECT_EQ(read_save_text(slurp(dir.file("Save.sav"))).values.coins, 777);
}

// A save the game could not read holds the player's progress as far as anyone knows: the
// game plays from the defaults but never writes them over it.
TEST(MetaSave, ASaveThatCannotBeReadIsNeverWrittenOver) {
    const std::string level9 = write_save_text({5, 3, 9, 0, 0, 0, 7, 12});
    TempDir dir;
    spit(dir.file("Save.sav"), level9);
    {
        FaultyStorage storage(dir.path());
        storage.read_error = "reading " + dir.file("Save.sav") + " failed: permission denied";
        GameRun run(dir.path(), &storage);
        EXPECT_TRUE(same(values_of(run.game->state), SaveValues{}));
        ASSERT_EQ(run.save_log().size(), 1u);
        EXPECT_NE(run.save_log()[0].find(storage.read_error), std::string::npos)
            << run.save_log()[0];
        EXPECT_NE(run.save_log()[0].find("kept"), std::string::npos) << run.save_log()[0];
        // The saves of a whole run: a won level, a switch, the lives shop.
        for (int i = 0; i < 3; ++i) {
            run.game->state.level = 2 + i;
            save_game(*run.game);
        }
        EXPECT_EQ(storage.writes, 0);
        EXPECT_EQ(slurp(dir.file("Save.sav")), level9);
        // Said once, not at every save.
        EXPECT_EQ(count_containing(run.save_log(), "not saved"), 1) << run.save_log().back();
    }
    // Readable again at the next start: the progress is all there, and saving works again.
    GameRun next(dir.path());
    EXPECT_EQ(next.game->state.level, 9);
    EXPECT_EQ(next.game->state.coins, 5);
    next.game->state.coins = 6;
    save_game(*next.game);
    save_flush(*next.game);
    EXPECT_EQ(read_save_text(slurp(dir.file("Save.sav"))).values.coins, 6);
}

// The same with a file the operating system refuses to open; root may read anything, so
// there only the injected error above stands for it.
TEST(MetaSave, ASaveThePlayerMayNotReadIsNeverWrittenOver) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    const std::string level9 = write_save_text({5, 3, 9, 0, 0, 0, 7, 12});
    TempDir dir;
    spit(dir.file("Save.sav"), level9);
    ::chmod(dir.file("Save.sav").c_str(), 0);
    {
        GameRun run(dir.path());
        EXPECT_EQ(run.game->state.level, 1);
        ASSERT_FALSE(run.save_log().empty());
        EXPECT_NE(run.save_log()[0].find("permission denied"), std::string::npos)
            << run.save_log()[0];
        save_game(*run.game);
    }
    ::chmod(dir.file("Save.sav").c_str(), 0644);
    EXPECT_EQ(slurp(dir.file("Save.sav")), level9);
}

// Something left under the temporary file's name, by a crash or by a user, does not stop
// saving, and what a user left there is not touched.
TEST(MetaSave, WhatIsLeftBesideTheSaveNeverBlocksSaving) {
    struct Case {
        const char* name;
        void (*leave)(const TempDir&);
    };
    const Case cases[] = {
        {"a folder",
         [](const TempDir& d) {
             std::filesystem::create_directory(d.file("Save.sav.tmp"));
             spit(d.file("Save.sav.tmp/keep.txt"), "mine");
         }},
        {"half a save from a crash",
         [](const TempDir& d) { spit(d.file("Save.sav.tmp"), "[main]\ncoins=1"); }},
        {"a link to another file",
         [](const TempDir& d) {
             spit(d.file("other.txt"), "not a save");
             std::filesystem::create_symlink(d.file("other.txt"), d.file("Save.sav.tmp"));
         }},
        {"folders under the first names too",
         [](const TempDir& d) {
             std::filesystem::create_directory(d.file("Save.sav.tmp"));
             std::filesystem::create_directory(d.file("Save.sav.tmp.1"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        spit(dir.file("Save.sav"), kGood);
        c.leave(dir);
        GameRun run(dir.path());
        for (int coins : {777, 778}) {
            run.game->state.coins = coins;
            save_game(*run.game);
            save_flush(*run.game);
            EXPECT_TRUE(run.save_log().empty()) << run.save_log().front();
            EXPECT_EQ(read_save_text(slurp(dir.file("Save.sav"))).values.coins, coins);
        }
        if (std::filesystem::exists(dir.file("Save.sav.tmp/keep.txt"))) {
            EXPECT_EQ(slurp(dir.file("Save.sav.tmp/keep.txt")), "mine");
        }
        if (std::filesystem::exists(dir.file("other.txt"))) {
            EXPECT_EQ(slurp(dir.file("other.txt")), "not a save") << "written through the link";
        }
    }
}

// A save folder that is a file: said once at start-up, and each failed save says why and where.
TEST(MetaSave, ASaveFolderThatIsAFileIsReported) {
    TempDir dir;
    const std::string folder = dir.file("saves");
    spit(folder, "a file, not a folder");
    GameRun run(folder);
    ASSERT_EQ(run.save_log().size(), 1u);
    EXPECT_NE(run.save_log()[0].find(folder + " is not a folder"), std::string::npos)
        << run.save_log()[0];
    save_game(*run.game);
    save_flush(*run.game);
    ASSERT_EQ(run.save_log().size(), 2u);
    EXPECT_NE(run.save_log()[1].find("writing " + folder + "/Save.sav failed: not a directory"),
              std::string::npos)
        << run.save_log()[1];
    EXPECT_EQ(slurp(folder), "a file, not a folder");
}

// A save is stopped before each step of its write and of its copy's, as a kill there would
// stop it. A fresh start then finds the old save or the new one, whole, and the copy is never
// newer than the save; the failure is logged as what it was.
TEST(MetaSave, AStopBeforeAnyStepOfASaveLeavesTheOldOrTheNewSave) {
    const SaveValues before = {50, 3, 10, 1, 0, 0, 7, 12};
    const SaveValues after = {75, 2, 13, 0, 1, 0, 13, 18};
    struct Stop {
        const std::string* file;
        WriteStep step;
    };
    std::vector<Stop> stops;
    for (const std::string* file : {&save_file_name(), &last_good_file_name()})
        for (WriteStep step : kWriteSteps) stops.push_back({file, step});
    for (const Stop& stop : stops) {
        const std::string where = *stop.file + " before " + step_name(stop.step);
        SCOPED_TRACE(where);
        TempDir dir;
        {
            GameRun run(dir.path());
            apply_save_values(run.game->state, before);
            save_game(*run.game);
        }
        const std::string old_text = slurp(dir.file("Save.sav"));
        ASSERT_EQ(slurp(dir.file("Save.sav.last-good")), old_text);
        {
            GameRun run(dir.path());
            std::vector<std::string> steps;
            run.hp.storage.set_step_hook([&](const std::string& file, WriteStep step) {
                const std::string name = std::filesystem::path(file).filename();
                steps.push_back(name + " " + step_name(step));
                return !(name == *stop.file && step == stop.step);
            });
            apply_save_values(run.game->state, after);
            save_game(*run.game);
            save_flush(*run.game);
            // The steps ran in their order up to the stop: the save's, then its copy's.
            ASSERT_FALSE(steps.empty());
            EXPECT_EQ(steps.back(), *stop.file + " " + step_name(stop.step));
            const std::string failed = *stop.file == save_file_name()
                                           ? "; the previous save stays"
                                           : "the last good copy was not updated";
            EXPECT_EQ(count_containing(run.save_log(), "stopped before its step " +
                                                           std::string(step_name(stop.step))),
                      1);
            EXPECT_EQ(count_containing(run.save_log(), failed), 1);
        }
        // What is on the disk: whole saves, old or new, the copy never ahead of the save.
        const SaveRead save = read_save_text(slurp(dir.file("Save.sav")));
        const SaveRead copy = read_save_text(slurp(dir.file("Save.sav.last-good")));
        EXPECT_TRUE(save.repairs.empty() && copy.repairs.empty());
        const bool save_renamed =
            *stop.file != save_file_name() || stop.step == WriteStep::sync_folder;
        const bool copy_renamed =
            *stop.file == last_good_file_name() && stop.step == WriteStep::sync_folder;
        EXPECT_TRUE(same(save.values, save_renamed ? after : before)) << show(save.values);
        EXPECT_TRUE(same(copy.values, copy_renamed ? after : before)) << show(copy.values);
        // The next start reads it whole and clears what the stopped write left.
        GameRun fresh(dir.path());
        EXPECT_TRUE(same(values_of(fresh.game->state), save_renamed ? after : before));
        EXPECT_TRUE(fresh.save_log().empty()) << fresh.save_log().front();
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            EXPECT_FALSE(is_temp_name(e.path().filename())) << e.path();
    }
}

}  // namespace
}  // namespace eggfall
