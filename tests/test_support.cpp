/*
 * Gives the tests throwaway folders, an in-process game driven frame by frame, and runs of the
 * real binary through the shell. The input helpers of HeadlessGame end in frame(), which steps the
 * game and then ticks its platform. run_eggfall() works in a TempDir of its own and returns the
 * captured text, from which dumps() picks out the JSON.
 */
#include "tests/test_support.hpp"
#include "app/wiring.hpp"
#include "meta/level_start.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

namespace eggfall::testing {

namespace fs = std::filesystem;

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    // The process id keeps concurrent test processes apart and the counter keeps folders within
    // one process apart.
    path_ = (fs::temp_directory_path() / ("eggfall-test-" + std::to_string(::getpid()) + "-" +
                                          std::to_string(counter++) + "-" + std::to_string(rd())))
                .string();
    fs::create_directories(path_);
}

TempDir::~TempDir() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

// Members are built in declaration order: dir before hp, which takes its path, and hp before
// platform.
HeadlessGame::HeadlessGame(std::uint64_t seed, HeadlessPlatform::AdsMode ads, double w, double h)
    : hp(dir.path(), seed, ads), platform(hp.platform()) {
    hp.device.echo_log = false;
    game = make_game(platform);
    game->start(w, h);
}

void HeadlessGame::open(const std::string& room) {
    open_with_board(room);
    game->world.destroy_all<LevelStart>();
}

void HeadlessGame::open_with_board(const std::string& room) {
    game->world.goto_room(room);
    game->settle_room_change();
}

void HeadlessGame::frame(const InputFrame& in) {
    game->step(in);
    hp.tick();
}

void HeadlessGame::frames(int n) {
    for (int i = 0; i < n; ++i) frame();
}

void HeadlessGame::tap(double x, double y) {
    InputFrame in;
    in.presses.push_back({x, y});
    in.releases.push_back({x, y});
    frame(in);
}

void HeadlessGame::press(double x, double y) {
    InputFrame in;
    in.presses.push_back({x, y});
    frame(in);
}

ProcessResult run_eggfall(const std::string& args, const std::string& input) {
    TempDir tmp;
    const std::string in_path = tmp.file("stdin.txt");
    const std::string out_path = tmp.file("stdout.txt");
    const std::string err_path = tmp.file("stderr.txt");
    {
        // The inner scope closes the stream, so the input is on disk before the child opens it.
        std::ofstream f(in_path);
        f << input;
    }
    // The paths are quoted but args is not: the shell splits it into words, so callers quote where
    // needed.
    const std::string cmd = std::string("'") + EGGFALL_BINARY + "' " + args + " < '" + in_path +
                            "' > '" + out_path + "' 2> '" + err_path + "'";
    const int status = std::system(cmd.c_str());
    ProcessResult r;
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    auto slurp = [](const std::string& p) {
        std::ifstream f(p);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    };
    // Read now, because tmp deletes the files on return.
    r.out = slurp(out_path);
    r.err = slurp(err_path);
    return r;
}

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

std::vector<nlohmann::json> dumps(const std::string& out) {
    std::vector<nlohmann::json> d;
    std::istringstream in(out);
    std::string line;
    // A line that opens with a brace but is not valid JSON makes parse throw.
    while (std::getline(in, line))
        if (!line.empty() && line[0] == '{') d.push_back(nlohmann::json::parse(line));
    return d;
}

}  // namespace eggfall::testing
