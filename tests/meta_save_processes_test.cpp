// The save file between real processes of the game: a second game on a save folder is refused
// while a reader watching the file never sees it empty or torn, a `save` is on the disk once
// the command is done, and a game killed at a random point leaves a whole save that never goes
// back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "meta/save_repair.hpp"
#include "platform/headless/file_storage.hpp"
#include "tests/test_support.hpp"

namespace eggfall {
namespace {

using testing::slurp;
using testing::spit;
using testing::TempDir;

// The headless game as its own process, its script written line by line through a pipe and its
// dumps read back, so the test decides what the game does next.
class GameProcess {
public:
    explicit GameProcess(const std::string& save_dir) {
        int in[2], out[2];
        EXPECT_EQ(::pipe(in), 0);
        EXPECT_EQ(::pipe(out), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            const int devnull = ::open("/dev/null", O_WRONLY);
            ::dup2(devnull, 2);
            for (int fd : {in[0], in[1], out[0], out[1], devnull}) ::close(fd);
            ::execl(EGGFALL_BINARY, EGGFALL_BINARY, "--headless", "--save-dir", save_dir.c_str(),
                    "--seed", "1", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        to_ = in[1];
        from_ = ::fdopen(out[0], "r");
    }
    ~GameProcess() {
        if (to_ >= 0) ::close(to_);
        if (pid_ > 0 && !reaped_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (from_) ::fclose(from_);
    }
    void send(const std::string& lines) {
        size_t done = 0;
        while (done < lines.size()) {
            const ssize_t n = ::write(to_, lines.data() + done, lines.size() - done);
            ASSERT_GT(n, 0);
            done += static_cast<size_t>(n);
        }
    }
    // The next line of standard output (a dump); empty once the game has ended.
    std::string line() {
        std::string s;
        for (int c; (c = std::fgetc(from_)) != EOF && c != '\n';) s += static_cast<char>(c);
        return s;
    }
    // Kills the game as a crash or the system would, and waits until it is gone.
    void kill() {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        reaped_ = true;
        EXPECT_TRUE(WIFSIGNALED(status)) << "the game ended before it was killed";
    }
    bool alive() {
        int status = 0;
        return !reaped_ && ::waitpid(pid_, &status, WNOHANG) == 0;
    }

private:
    pid_t pid_ = -1;
    int to_ = -1;
    FILE* from_ = nullptr;
    bool reaped_ = false;
};

// Reads the save over and over on a thread of its own, as another program watching it would,
// and notes every read that was not a whole save and the least and most coins seen.
class SaveWatcher {
public:
    explicit SaveWatcher(std::string path) : path_(std::move(path)) {
        thread_ = std::thread([this] {
            while (!stop_) {
                // A breath between reads, so that the games have the machine too.
                std::this_thread::sleep_for(std::chrono::microseconds(20));
                const std::string text = slurp(path_);
                ++reads_;
                const SaveRead r = read_save_text(text);
                if (text.empty() || !r.repairs.empty()) {
                    ++torn_;
                } else {
                    if (r.values.coins < last_) ++went_back_;
                    last_ = r.values.coins;
                }
            }
        });
    }
    ~SaveWatcher() { stop(); }
    void stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    // Returns once the watcher has read the file `n` more times.
    void wait_reads(long n) const {
        const long until = reads_ + n;
        while (reads_ < until) std::this_thread::yield();
    }
    int torn() const { return torn_; }
    int went_back() const { return went_back_; }
    int last() const { return last_; }
    long reads() const { return reads_; }

private:
    std::string path_;
    std::atomic<bool> stop_{false};
    std::atomic<int> torn_{0}, went_back_{0}, last_{0};
    std::atomic<long> reads_{0};
    std::thread thread_;
};

int coins_in_dump(const std::string& dump) {
    const auto at = dump.find("\"coins\":");
    return at == std::string::npos ? -1 : std::stoi(dump.substr(at + 8));
}

// A player starts the game twice on one save folder (a double click, a second terminal). The
// second start is refused with a message and writes nothing, however often it is tried; a
// `save` of the first is on the disk when the command is done; killed, the first leaves its
// last save, which the next start reads; a watcher never sees the file empty, torn or going
// back.
TEST(MetaSaveProcesses, ASecondGameOnTheSameFolderIsRefusedAndNothingIsLost) {
    TempDir dir;
    const std::string save = dir.file("Save.sav");
    spit(save, write_save_text({0, 5, 1, 0, 0, 0, 1, 6}));
    SaveWatcher watcher(save);
    std::mt19937 rng(21);
    int coins = 0;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        GameProcess first(dir.path());
        // The first game's start has read the save when its first dump comes.
        first.send("dump\n");
        EXPECT_EQ(coins_in_dump(first.line()), coins);
        for (int i = 0; i < 3; ++i) {
            first.send("set coins " + std::to_string(++coins) + "\nsave\ndump\n");
            ASSERT_EQ(coins_in_dump(first.line()), coins);
            // Done with `save`, the file holds it.
            EXPECT_EQ(read_save_text(slurp(save)).values.coins, coins);
            const testing::ProcessResult second = testing::run_eggfall(
                "--headless --seed 2 --save-dir '" + dir.path() + "'", "set coins 0\nsave\n");
            EXPECT_EQ(second.exit_code, kExitFolderInUse);
            EXPECT_NE(second.err.find("Eggfall is already running with this save folder (" +
                                      dir.path() + ")"),
                      std::string::npos)
                << second.err;
            EXPECT_EQ(read_save_text(slurp(save)).values.coins, coins) << "the second wrote";
            watcher.wait_reads(3);
        }
        // Then a stream of saves as play makes them (the lives shop takes 100 coins and saves),
        // killed at a point of the test's choosing mid-stream.
        std::string burst;
        for (int i = 1; i <= 400; ++i)
            burst += "set coins " + std::to_string(coins + i + 100) +
                     "\nspawn shop_button 700 440 frame=0\ntap 700 440\nframes 1\n";
        first.send(burst);
        const int target = coins + 1 + static_cast<int>(rng() % 100);
        while (read_save_text(slurp(save)).values.coins < target) {
            ASSERT_TRUE(first.alive()) << "the game ended before it was killed";
            watcher.wait_reads(1);
        }
        first.kill();
        const SaveRead left = read_save_text(slurp(save));
        ASSERT_TRUE(left.repairs.empty()) << left.repairs.front();
        EXPECT_GE(left.values.coins, target);
        coins = left.values.coins;
    }
    // The next start reads the last save, and the folder is free again.
    const testing::ProcessResult next =
        testing::run_eggfall("--headless --seed 3 --save-dir '" + dir.path() + "'", "dump\n");
    EXPECT_EQ(next.exit_code, 0) << next.err;
    EXPECT_EQ(coins_in_dump(next.out), coins);
    watcher.stop();
    EXPECT_EQ(watcher.torn(), 0);
    EXPECT_EQ(watcher.went_back(), 0);
}

// The real binary killed while it saves as fast as it can, at points that depend on the save
// on disk, not on a clock: every time the save left behind (and its copy) is whole.
TEST(MetaSaveProcesses, AKillAtAnyPointLeavesAWholeSave) {
    TempDir dir;
    const std::string save = dir.file("Save.sav");
    // Each round pays 100 coins in the lives shop, which saves; the coins left count up.
    const std::string script = dir.file("loop.script");
    {
        std::ofstream f(script);
        for (int n = 1; n <= 3000; ++n)
            f << "set coins " << n + 100 << "\nspawn shop_button 700 440 frame=0\n"
              << "tap 700 440\nframes 1\n";
        // Then it idles far longer than any round waits: on a loaded machine the saver can
        // lag the rounds, and a game that ran out of script would end before the kill.
        f << "frames 1000000000\n";
    }
    std::mt19937 rng(12345);
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The last save went through whole: the copy beside it is the same.
        spit(save, write_save_text({0, 5, 1, 0, 0, 0, 1, 6}));
        spit(dir.file("Save.sav.last-good"), write_save_text({0, 5, 1, 0, 0, 0, 1, 6}));
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            const int devnull = ::open("/dev/null", O_WRONLY);
            ::dup2(devnull, 1);
            ::dup2(devnull, 2);
            ::execl(EGGFALL_BINARY, EGGFALL_BINARY, "--headless", "--script", script.c_str(),
                    "--save-dir", dir.path().c_str(), "--seed", "1", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        const int target = 1 + static_cast<int>(rng() % 100);
        bool reached = false;
        while (!reached) {
            reached = read_save_text(slurp(save)).values.coins >= target;
            int status = 0;
            if (!reached && ::waitpid(pid, &status, WNOHANG) == pid)
                FAIL() << "the game ended before it was killed";
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended before it was killed";
        for (const char* name : {"Save.sav", "Save.sav.last-good"}) {
            const std::string text = slurp(dir.file(name));
            const SaveRead r = read_save_text(text);
            ASSERT_TRUE(r.repairs.empty()) << name << ": " << r.repairs.front() << "\n" << text;
            EXPECT_EQ(r.values.lives, 5);
            EXPECT_EQ(r.values.level, 1);
        }
        EXPECT_GE(read_save_text(slurp(save)).values.coins, target);
    }
}

}  // namespace
}  // namespace eggfall
