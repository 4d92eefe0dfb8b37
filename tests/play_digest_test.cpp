// Play stays exactly the same when the engine is made faster: whole levels played with a fixed
// seed must pass through the same states, frame for frame, as the recorded run. A digest of
// the whole dump (every game-state field, every instance with its fields, the sounds asked
// for) is taken every 60 frames and compared with tests/digests/play.txt.
//
// When play is changed on purpose, record the new run and commit it with the change:
//     EGGFALL_RECORD_DIGESTS=1 build-tests/tests/eggfall_tests --gtest_filter='PlayDigest.*'
// To see what changed, EGGFALL_DIGEST_DUMPS=DIR writes the hashed dumps themselves, one file per
// run and one line per 60 frames, for a diff against another build's.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/dump.hpp"
#include "app/wiring.hpp"
#include "core/game.hpp"
#include "platform/headless/headless_platform.hpp"
#include "tests/test_support.hpp"

namespace eggfall {
namespace {

const char* const kDigestFile = EGGFALL_SOURCE_DIR "/tests/digests/play.txt";

std::uint64_t fnv1a(const std::string& s) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

struct DigestRun {
    int level;
    bool autoplay;
    std::uint64_t seed;
};

// Levels of every kind of pace and target; with the autoplayer the level is won or runs to its
// clock, without it the eggs break and the level fails.
const DigestRun kRuns[] = {{1, true, 1},   {6, true, 2},   {9, true, 3},
                           {37, true, 4},  {120, true, 5}, {300, true, 6},
                           {505, true, 7}, {3, false, 8},  {250, false, 9}};

std::string run_name(const DigestRun& r) {
    return "level" + std::to_string(r.level) + (r.autoplay ? "-auto" : "-idle") + "-seed" +
           std::to_string(r.seed);
}

// The digests of one run: one line per 60 frames, "frame hash".
std::vector<std::string> play(const DigestRun& r) {
    testing::TempDir dir;
    HeadlessPlatform hp(dir.path(), r.seed);
    hp.device.echo_log = false;
    const Platform platform = hp.platform();
    auto game = make_game(platform);
    game->start(1280, 720);
    game->state.level = r.level;
    game->world.goto_room("play");
    game->settle_room_change();
    game->autoplay = r.autoplay;
    std::vector<std::string> out;
    std::ofstream dumps;
    if (const char* dir = std::getenv("EGGFALL_DIGEST_DUMPS"))
        dumps.open(std::string(dir) + "/" + run_name(r) + ".jsonl");
    for (int frame = 1; frame <= 130 * F; ++frame) {
        game->step(InputFrame{});
        hp.tick();
        if (frame % 60 != 0) continue;
        const auto sounds = hp.audio.take_ops();
        const auto ads = hp.take_ad_ops();
        nlohmann::json d = dump_game(*game, sounds, ads);
        std::ostringstream line;
        line << frame << " " << std::hex << fnv1a(d.dump());
        if (dumps.is_open()) dumps << d.dump() << "\n";
        out.push_back(line.str());
        if (game->world.room() != "play") break;
    }
    return out;
}

std::map<std::string, std::vector<std::string>> read_recorded() {
    std::map<std::string, std::vector<std::string>> rec;
    std::ifstream in(kDigestFile);
    std::string line, name;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        if (line[0] == '[') {
            name = line.substr(1, line.size() - 2);
            continue;
        }
        rec[name].push_back(line);
    }
    return rec;
}

TEST(PlayDigest, WholeLevelsPassThroughTheRecordedStates) {
    std::map<std::string, std::vector<std::string>> now;
    for (const DigestRun& r : kRuns) now[run_name(r)] = play(r);

    if (std::getenv("EGGFALL_RECORD_DIGESTS")) {
        std::ofstream out(kDigestFile);
        for (const DigestRun& r : kRuns) {
            out << "[" << run_name(r) << "]\n";
            for (const auto& l : now[run_name(r)]) out << l << "\n";
        }
        GTEST_SKIP() << "recorded " << kDigestFile;
    }

    const auto recorded = read_recorded();
    ASSERT_FALSE(recorded.empty()) << "no recorded digests in " << kDigestFile;
    for (const DigestRun& r : kRuns) {
        SCOPED_TRACE(run_name(r));
        const auto it = recorded.find(run_name(r));
        ASSERT_NE(it, recorded.end()) << "this run was never recorded";
        const auto& want = it->second;
        const auto& got = now[run_name(r)];
        for (size_t i = 0; i < std::min(want.size(), got.size()); ++i)
            ASSERT_EQ(got[i], want[i]) << "the first state that differs (frame hash)";
        EXPECT_EQ(got.size(), want.size()) << "the level ended at another frame";
    }
}

}  // namespace
}  // namespace eggfall
