#pragma once
// Shared helpers for the test suites: a temporary folder, a game on the headless platform,
// and running the real binary.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/game.hpp"
#include "platform/headless/headless_platform.hpp"

namespace eggfall::testing {

// A fresh folder under the system's temporary folder, removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// A started game on the headless platform, with its own save folder.
struct HeadlessGame {
    explicit HeadlessGame(std::uint64_t seed = 1,
                          HeadlessPlatform::AdsMode ads = HeadlessPlatform::AdsMode::scripted,
                          double display_w = 1280, double display_h = 720);
    // Opens a room directly, as the game's own room change would. The play room opens
    // without its level start board, so play runs from the first frame: tests of the play
    // room's parts count frames from there. open_with_board keeps the board.
    void open(const std::string& room);
    void open_with_board(const std::string& room);
    void frame(const InputFrame& in = {});
    void frames(int n);
    void tap(double x, double y);
    void press(double x, double y);

    TempDir dir;
    HeadlessPlatform hp;
    Platform platform;
    std::unique_ptr<Game> game;
    GameState& gs() { return game->state; }
    World& world() { return game->world; }
};

// A device that keeps the lines the code under test logs, for tests of the backends.
class LogDevice : public Device {
public:
    OsType os() const override { return OsType::other; }
    bool network_connected() const override { return true; }
    void log(const std::string& line) override { lines.push_back(line); }
    std::uint64_t clock_seed() override { return 1; }
    void end_game() override {}
    int count_containing(const std::string& part) const {
        int n = 0;
        for (const auto& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }
    std::vector<std::string> lines;
};

struct ProcessResult {
    int exit_code = -1;
    std::string out;
    std::string err;
};

// Runs the eggfall binary with `args`, feeding `input` on standard input.
ProcessResult run_eggfall(const std::string& args, const std::string& input);

// A whole file as it is on the disk (empty when it cannot be read), and a file written anew.
std::string slurp(const std::string& path);
void spit(const std::string& path, const std::string& text);

// The dumps among a run's standard output: each line that is a JSON object.
std::vector<nlohmann::json> dumps(const std::string& out);

}  // namespace eggfall::testing
