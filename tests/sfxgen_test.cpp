// Checks the sounds the build synthesised: each one the game plays is there, is a WAV that
// the mixer can load, is heard, is not clipped, starts and ends without a click, and the
// looping ones join their end to their start without a jump or a gap.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "test_support.hpp"
#include "tools/sfxgen/wav.hpp"

namespace eggfall {
namespace {

using sfxgen::read_wav;
using sfxgen::WavData;

enum class Use { effect, loop_effect, music };

struct Expected {
    const char* file;
    double min_s, max_s;
    Use use;
};

const Expected kSounds[] = {
    {"play_song.wav", 40.0, 60.0, Use::music},  {"map_song.wav", 30.0, 60.0, Use::music},
    {"win_jingle.wav", 1.5, 2.6, Use::effect},  {"fail_jingle.wav", 1.0, 2.0, Use::effect},
    {"click.wav", 0.03, 0.12, Use::effect},     {"chicken_run.wav", 0.6, 1.5, Use::loop_effect},
    {"look_out.wav", 0.5, 1.1, Use::effect},    {"lets_go.wav", 0.5, 1.1, Use::effect},
    {"chick_cheep.wav", 0.3, 0.8, Use::effect}, {"hen_cackle.wav", 0.5, 1.1, Use::effect},
    {"sparkle.wav", 0.3, 0.9, Use::effect},     {"shimmer.wav", 0.3, 0.9, Use::effect},
    {"whoosh.wav", 0.3, 0.9, Use::effect},      {"hop.wav", 0.25, 0.7, Use::effect},
    {"pop.wav", 0.25, 0.7, Use::effect},        {"ding.wav", 0.25, 0.7, Use::effect},
    {"strum.wav", 0.25, 0.7, Use::effect},      {"coin_chip.wav", 0.25, 0.7, Use::effect},
};

double db(double v) { return 20.0 * std::log10(std::max(v, 1e-9)); }

// First channel, as -1..1.
std::vector<double> channel0(const WavData& w) {
    std::vector<double> out;
    for (std::size_t i = 0; i < w.samples.size(); i += static_cast<std::size_t>(w.channels)) {
        out.push_back(w.samples[i] / 32768.0);
    }
    return out;
}

double peak_of(const std::vector<double>& x) {
    double p = 0.0;
    for (double v : x) p = std::max(p, std::fabs(v));
    return p;
}

double rms_of(const std::vector<double>& x, std::size_t from, std::size_t to) {
    double s = 0.0;
    for (std::size_t i = from; i < to; ++i) s += x[i] * x[i];
    return to > from ? std::sqrt(s / static_cast<double>(to - from)) : 0.0;
}

std::string sound_path(const std::string& file) {
    return std::string(EGGFALL_ASSET_DIR_FOR_TESTS) + "/sounds/" + file;
}

TEST(GeneratedSounds, EachIsALoadableAudibleUnclippedWavOfTheRightLength) {
    for (const Expected& e : kSounds) {
        SCOPED_TRACE(e.file);
        WavData w = read_wav(sound_path(e.file));
        ASSERT_EQ(w.error, "");
        EXPECT_EQ(w.bits, 16);
        EXPECT_TRUE(w.rate == 44100 || w.rate == 22050) << w.rate;
        EXPECT_TRUE(w.channels == 1 || w.channels == 2) << w.channels;
        std::vector<double> x = channel0(w);
        double seconds = static_cast<double>(x.size()) / w.rate;
        EXPECT_GE(seconds, e.min_s);
        EXPECT_LE(seconds, e.max_s);
        double p = peak_of(x);
        double level = rms_of(x, 0, x.size());
        EXPECT_LE(db(p), -0.5) << "clipped or too hot";
        if (e.use == Use::music) {
            // Quieter than the effects, so they stand out over it.
            EXPECT_LE(db(p), -2.0);
            EXPECT_GE(db(level), -30.0);
            EXPECT_LE(db(level), -16.0);
        } else {
            EXPECT_GE(db(p), -3.0) << "effects are normalised near full scale";
            EXPECT_GE(db(level), -35.0);
        }
    }
}

TEST(GeneratedSounds, OneShotsStartAndEndAtRest) {
    for (const Expected& e : kSounds) {
        if (e.use != Use::effect) continue;
        SCOPED_TRACE(e.file);
        WavData w = read_wav(sound_path(e.file));
        ASSERT_EQ(w.error, "");
        std::vector<double> x = channel0(w);
        ASSERT_GT(x.size(), 100u);
        EXPECT_LT(std::fabs(x.front()), 0.01);
        EXPECT_LT(std::fabs(x.back()), 0.01);
        // The last 5 ms are a fade, not the middle of a note.
        std::size_t tail = static_cast<std::size_t>(w.rate / 200);
        EXPECT_LT(rms_of(x, x.size() - tail, x.size()), 0.05);
    }
}

TEST(GeneratedSounds, LoopsJoinWithoutAJumpOrAGap) {
    for (const Expected& e : kSounds) {
        if (e.use == Use::effect) continue;
        SCOPED_TRACE(e.file);
        WavData w = read_wav(sound_path(e.file));
        ASSERT_EQ(w.error, "");
        std::vector<double> x = channel0(w);
        ASSERT_GT(x.size(), static_cast<std::size_t>(w.rate / 2));
        // The wave's bend across the seam (second difference) must look like its bends
        // just before and after it; a cut shows up as a bend the sound around it never has.
        const std::size_t n = x.size();
        const std::size_t near = static_cast<std::size_t>(w.rate / 50);
        std::vector<double> bends;
        for (std::size_t i = 2; i < near; ++i)
            bends.push_back(std::fabs(x[i] - 2 * x[i - 1] + x[i - 2]));
        for (std::size_t i = n - near; i < n; ++i)
            bends.push_back(std::fabs(x[i] - 2 * x[i - 1] + x[i - 2]));
        std::sort(bends.begin(), bends.end());
        double typical_big = std::max(bends[bends.size() * 99 / 100], 0.001);
        double seam = std::max(std::fabs(x[0] - 2 * x[n - 1] + x[n - 2]),
                               std::fabs(x[1] - 2 * x[0] + x[n - 1]));
        EXPECT_LE(seam, typical_big);
        if (e.use == Use::music) {
            // No fade-out or silence at either side of the seam: the music plays through it.
            // (A fade would leave the outer half second far quieter than a musical rest.)
            std::size_t edge = static_cast<std::size_t>(w.rate / 2);
            double whole = rms_of(x, 0, x.size());
            EXPECT_GT(rms_of(x, 0, edge), whole * 0.15);
            EXPECT_GT(rms_of(x, x.size() - edge, x.size()), whole * 0.15);
        }
    }
}

TEST(GeneratedSounds, EverySoundIsItsOwn) {
    // Bar segments pick among the chimes at random: two the same would be a
    // recipe wired twice.
    std::map<std::vector<std::int16_t>, std::string> seen;
    for (const Expected& e : kSounds) {
        WavData w = read_wav(sound_path(e.file));
        ASSERT_EQ(w.error, "") << e.file;
        auto [it, fresh] = seen.emplace(w.samples, e.file);
        EXPECT_TRUE(fresh) << e.file << " is the same as " << it->second;
    }
}

TEST(GeneratedSounds, WavWriterClampsAndReaderRejectsDamage) {
    testing::TempDir dir;
    const std::string path = dir.file("t.wav");
    ASSERT_TRUE(sfxgen::write_wav(path, {0.0f, 0.5f, 1.5f, -2.0f, -0.25f}, 22050));
    WavData w = read_wav(path);
    ASSERT_EQ(w.error, "");
    EXPECT_EQ(w.rate, 22050);
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.samples, (std::vector<std::int16_t>{0, 16384, 32767, -32768, -8192}));

    // Cut off inside the data: the sizes in the header no longer match.
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size() - 3));
    }
    EXPECT_NE(read_wav(path).error, "");
    EXPECT_NE(read_wav(dir.file("missing.wav")).error, "");
}

}  // namespace
}  // namespace eggfall
