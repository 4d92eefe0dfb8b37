// Save files as careless players, damaged disks and other programs leave them, through the real
// start-up: each keeps the player's level and coins, or is left untouched where it cannot be
// read, with one truthful log line; and a save that lost values takes them back from the last
// good copy beside it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/wiring.hpp"
#include "core/game.hpp"
#include "meta/save_file.hpp"
#include "meta/save_repair.hpp"
#include "platform/headless/headless_platform.hpp"
#include "tests/test_support.hpp"

namespace eggfall {
namespace {

namespace fs = std::filesystem;
using testing::slurp;
using testing::spit;
using testing::TempDir;

// One start of the game on a save folder.
struct GameStart {
    explicit GameStart(const std::string& folder, OsType os = OsType::other) : hp(folder, 3) {
        hp.device.echo_log = false;
        hp.device.os_type = os;
        platform = std::make_unique<Platform>(hp.platform());
        game = make_game(*platform);
        game->start(1280, 720);
    }
    std::vector<std::string> log_with(const std::string& part) const {
        std::vector<std::string> out;
        for (const auto& l : hp.device.lines)
            if (l.find(part) != std::string::npos) out.push_back(l);
        return out;
    }
    SaveValues values() const { return save_values_of(game->state); }
    HeadlessPlatform hp;
    std::unique_ptr<Platform> platform;
    std::unique_ptr<Game> game;
};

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

std::string replaced(std::string text, char from, const std::string& to) {
    std::string out;
    for (char c : text) out += c == from ? to : std::string(1, c);
    return out;
}

std::string utf16(const std::string& text, bool little) {
    std::string out = little ? "\xFF\xFE" : "\xFE\xFF";
    for (char c : text) {
        out += little ? std::string{c, '\0'} : std::string{'\0', c};
    }
    return out;
}

const SaveValues kPlayer = {240, 2, 47, 1, 0, 0, 43, 48};
const std::string kPlayerText = write_save_text(kPlayer);

// Odd files that still hold the player's progress: all of it is read, and the next save is a
// sound file again (where the file was a link, through the link).
TEST(MetaSaveOddFiles, OddFilesKeepTheLevelAndCoins) {
    struct Case {
        const char* name;
        std::function<void(const TempDir&)> make;
        const char* log;  // a part of the one repair line, or nullptr for none
    };
    const Case cases[] = {
        {"lines ended by a carriage return alone",
         [](const TempDir& d) { spit(d.file("Save.sav"), replaced(kPlayerText, '\n', "\r")); },
         nullptr},
        {"lines ended by CR LF",
         [](const TempDir& d) { spit(d.file("Save.sav"), replaced(kPlayerText, '\n', "\r\n")); },
         nullptr},
        {"UTF-16 little-endian with its byte order mark",
         [](const TempDir& d) { spit(d.file("Save.sav"), utf16(kPlayerText, true)); },
         "the file is UTF-16 text (little-endian), read as such"},
        {"UTF-16 big-endian with its byte order mark",
         [](const TempDir& d) {
             spit(d.file("Save.sav"), utf16(replaced(kPlayerText, '\n', "\r\n"), false));
         },
         "the file is UTF-16 text (big-endian), read as such"},
        {"every newline flipped to a vertical tab",
         [](const TempDir& d) { spit(d.file("Save.sav"), replaced(kPlayerText, '\n', "\v")); },
         nullptr},
        {"a save followed by a gigabyte of nothing (sparse)",
         [](const TempDir& d) {
             spit(d.file("Save.sav"), kPlayerText);
             ASSERT_EQ(::truncate(d.file("Save.sav").c_str(), 1 << 30), 0);
         },
         "the file is 1073741824 bytes, far more than a save: read its first 65536"},
        {"a save followed by ten megabytes of junk entries",
         [](const TempDir& d) {
             std::string junk;
             for (int i = 0; i < 10 * 1024 * 1024 / 16; ++i)
                 junk += "junk" + std::to_string(i) + "=x\n";
             spit(d.file("Save.sav"), kPlayerText + junk);
         },
         "unknown keys in [main] ignored: junk0, junk1, junk2, junk3, junk4 and "},
        {"a link to the save in a synced folder",
         [](const TempDir& d) {
             fs::create_directories(d.file("synced"));
             spit(d.file("synced/Save.sav"), kPlayerText);
             fs::create_symlink(d.file("synced/Save.sav"), d.file("Save.sav"));
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.make(dir);
        {
            GameStart run(dir.path());
            EXPECT_TRUE(same(run.values(), kPlayer)) << show(run.values());
            const auto lines = run.log_with("save file");
            if (c.log) {
                ASSERT_EQ(lines.size(), 1u);
                EXPECT_NE(lines[0].find(c.log), std::string::npos) << lines[0];
                // However big the file, one line of a bounded length.
                EXPECT_LT(lines[0].size(), 400u) << lines[0];
            } else {
                EXPECT_TRUE(lines.empty()) << lines.front();
            }
            // Of a huge file no more than the bounded size was read.
            EXPECT_LE(run.hp.storage.bytes_read(), FileStorage::kReadLimit);
            run.game->state.coins += 1;
            save_game(*run.game);
        }
        SaveValues want = kPlayer;
        want.coins += 1;
        EXPECT_EQ(slurp(dir.file("Save.sav")), write_save_text(want));
        if (fs::exists(dir.file("synced/Save.sav"))) {
            EXPECT_TRUE(fs::is_symlink(dir.file("Save.sav"))) << "the link stays";
            EXPECT_EQ(slurp(dir.file("synced/Save.sav")), write_save_text(want));
        }
    }
}

// What is under the save's name but is no file cannot be read: the game plays from the
// defaults, says what the thing is, does not wait for it, and never writes over it.
TEST(MetaSaveOddFiles, WhatIsNoFileIsLeftUntouched) {
    struct Case {
        const char* name;
        std::function<void(const TempDir&)> make;
        const char* log;
        std::function<bool(const TempDir&)> untouched;
    };
    const Case cases[] = {
        {"a pipe (FIFO)", [](const TempDir& d) { ::mkfifo(d.file("Save.sav").c_str(), 0644); },
         "failed: it is a pipe (FIFO), not a file",
         [](const TempDir& d) { return fs::is_fifo(d.file("Save.sav")); }},
        {"a link to a device",
         [](const TempDir& d) { fs::create_symlink("/dev/null", d.file("Save.sav")); },
         "failed: it is a device, not a file",
         [](const TempDir& d) {
             return fs::is_symlink(d.file("Save.sav")) &&
                    fs::read_symlink(d.file("Save.sav")) == "/dev/null" &&
                    fs::is_character_file("/dev/null");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        spit(dir.file("Save.sav.last-good"), kPlayerText);
        c.make(dir);
        GameStart run(dir.path());
        EXPECT_TRUE(same(run.values(), SaveValues{})) << show(run.values());
        const auto lines = run.log_with("save file");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.log), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("nothing is saved this run"), std::string::npos) << lines[0];
        EXPECT_EQ(lines[0].find("no such file"), std::string::npos) << lines[0];
        run.game->state.coins = 5;
        save_game(*run.game);
        save_flush(*run.game);
        EXPECT_TRUE(c.untouched(dir));
        EXPECT_EQ(slurp(dir.file("Save.sav.last-good")), kPlayerText) << "nor is the copy";
    }
}

// The ad settings are read the same careful way: a pipe under their name costs a log line,
// never the start.
TEST(MetaSaveOddFiles, APipeForTheAdSettingsDoesNotStopTheStart) {
    TempDir dir;
    ASSERT_EQ(::mkfifo(dir.file("AdUnits.ini").c_str(), 0644), 0);
    GameStart run(dir.path(), OsType::android);
    const auto lines = run.log_with("ad settings");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("AdUnits.ini failed: it is a pipe (FIFO), not a file"),
              std::string::npos)
        << lines[0];
    run.game->step({});
}

// A save damaged so that it lost values, beside a last good copy that reads whole: each value
// the save lost comes from the copy, each value it still holds stays, and the line says which.
TEST(MetaSaveOddFiles, WhatADamagedSaveLostComesBackFromTheLastGoodCopy) {
    // The copy is the save before the last one: the save still holds a few coins more.
    const SaveValues copy = kPlayer;
    const std::string head = "[main]\ncoins = 250\nlife = 2\n";
    const std::string tail = "music = 1\nsound = 0\nreview = 0\nstartlevel = 43\nendlevel = 48\n";
    struct Case {
        const char* name;
        std::string save;
        SaveValues want;
        std::vector<const char*> log;
    };
    const Case cases[] = {
        {"an empty save",
         "",
         copy,
         {"the file is empty, every value came from the last good copy"}},
        {"a digit of the level changed beyond the last level",
         head + "CurrentLevel = 947\n" + tail,
         {250, 2, 47, 1, 0, 0, 43, 48},
         {"CurrentLevel 947 out of range, took 47 from the last good copy"}},
        {"the coins turned to junk",
         "[main]\ncoins = 2\x01"
         "0\nlife = 2\nCurrentLevel = 47\n" +
             tail,
         {240, 2, 47, 1, 0, 0, 43, 48},
         {"coins '2\\x010' is not a number, took 240 from the last good copy"}},
        {"a save cut short",
         head + "Curr",
         {250, 2, 47, 1, 0, 0, 43, 48},
         {"missing CurrentLevel, music, sound, review took the values from the last good copy",
          "1 line that is neither a section nor an entry ignored"}},
        {"the level's line lost to junk, and the group with it",
         head + "CurrentLevel = 4\xff\n" + "music = 1\nsound = 0\nreview = 0\n",
         {250, 2, 47, 1, 0, 0, 43, 48},
         {"CurrentLevel '4\\xff' is not a number, took 47 from the last good copy",
          "missing startlevel, endlevel took the default"}},
    };
    std::string noise(10 * 1024 * 1024, '\0');
    std::mt19937 rng(7);
    for (char& ch : noise) ch = static_cast<char>(rng() & 0xff);
    const Case noisy = {"ten megabytes of noise",
                        noise,
                        copy,
                        {"the file is 10485760 bytes, far more than a save: read its first 65536",
                         "missing coins, life, CurrentLevel, music, sound, review took the values "
                         "from the last good copy"}};
    std::vector<Case> all(std::begin(cases), std::end(cases));
    all.push_back(noisy);
    for (const Case& c : all) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        spit(dir.file("Save.sav"), c.save);
        spit(dir.file("Save.sav.last-good"), write_save_text(copy));
        {
            GameStart run(dir.path());
            EXPECT_TRUE(same(run.values(), c.want)) << show(run.values());
            const auto lines = run.log_with("save file");
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find("save file repaired:"), std::string::npos) << lines[0];
            for (const char* part : c.log)
                EXPECT_NE(lines[0].find(part), std::string::npos) << lines[0];
            EXPECT_LT(lines[0].size(), 600u) << "one line of a bounded length";
            save_game(*run.game);
        }
        // The next save is whole, and so is its copy: the same bytes.
        EXPECT_EQ(slurp(dir.file("Save.sav")), write_save_text(c.want));
        EXPECT_EQ(slurp(dir.file("Save.sav.last-good")), write_save_text(c.want));
    }
}

// The copy helps only when it reads whole and only a save that needs repair; a missing save is
// a new player, not a damaged one.
TEST(MetaSaveOddFiles, TheLastGoodCopyIsUsedOnlyWhenItCanHelp) {
    const std::string junk_coins =
        "[main]\ncoins = lots\nlife = 2\nCurrentLevel = 47\nmusic = 1\nsound = 0\nreview = 0\n"
        "startlevel = 43\nendlevel = 48\n";
    struct Case {
        const char* name;
        std::optional<std::string> save;
        std::string copy;
        SaveValues want;
        const char* log;  // nullptr: no line at all
    };
    const Case cases[] = {
        {"the copy is damaged too",
         junk_coins,
         "[main]\ncoins = 24x\n",
         {0, 2, 47, 1, 0, 0, 43, 48},
         "coins 'lots' is not a number, took 0; the last good copy is damaged too, so it was not "
         "used"},
        {"the copy is empty",
         junk_coins,
         "",
         {0, 2, 47, 1, 0, 0, 43, 48},
         "the last good copy is damaged too"},
        {"no save: a new player", std::nullopt, kPlayerText, SaveValues{}, nullptr},
        {"a whole save beside an older copy",
         write_save_text({500, 5, 60, 0, 0, 0, 55, 60}),
         kPlayerText,
         {500, 5, 60, 0, 0, 0, 55, 60},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        if (c.save) spit(dir.file("Save.sav"), *c.save);
        spit(dir.file("Save.sav.last-good"), c.copy);
        GameStart run(dir.path());
        EXPECT_TRUE(same(run.values(), c.want)) << show(run.values());
        const auto lines = run.log_with("save file");
        if (!c.log) {
            EXPECT_TRUE(lines.empty()) << lines.front();
        } else {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find(c.log), std::string::npos) << lines[0];
        }
    }
}

}  // namespace
}  // namespace eggfall
