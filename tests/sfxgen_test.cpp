// Checks the sounds the build made. What the synthesiser wrote (16-bit WAV in the build tree):
// each one the game plays is there, is heard, is not clipped, starts and ends without a
// click, and no two are the same. What the game plays (the Ogg Vorbis files among the
// assets): each decodes to that very sound, sample for sample in length, with room below full
// scale; together they fit the download budget; the songs are stereo with air above 15 kHz;
// and the looping ones, as decoded, join their end to their start without a step.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/vorbis/ogg_vorbis.hpp"
#include "test_support.hpp"
#include "tools/sfxgen/wav.hpp"

namespace eggfall {
namespace {

using sfxgen::read_wav;
using sfxgen::WavData;

enum class Use { effect, loop_effect, music };

struct Expected {
    const char* name;
    double min_s, max_s;
    Use use;
};

const Expected kSounds[] = {
    {"play_song", 40.0, 60.0, Use::music},  {"map_song", 30.0, 60.0, Use::music},
    {"win_jingle", 1.5, 2.6, Use::effect},  {"fail_jingle", 1.0, 2.0, Use::effect},
    {"click", 0.03, 0.12, Use::effect},     {"chicken_run", 0.6, 1.5, Use::loop_effect},
    {"look_out", 0.5, 1.1, Use::effect},    {"lets_go", 0.5, 1.1, Use::effect},
    {"chick_cheep", 0.3, 0.8, Use::effect}, {"hen_cackle", 0.5, 1.1, Use::effect},
    {"sparkle", 0.3, 0.9, Use::effect},     {"shimmer", 0.3, 0.9, Use::effect},
    {"whoosh", 0.3, 0.9, Use::effect},      {"hop", 0.25, 0.7, Use::effect},
    {"pop", 0.25, 0.7, Use::effect},        {"ding", 0.25, 0.7, Use::effect},
    {"strum", 0.25, 0.7, Use::effect},      {"coin_chip", 0.25, 0.7, Use::effect},
};

double db(double v) { return 20.0 * std::log10(std::max(v, 1e-9)); }

// One channel, as -1..1.
std::vector<double> channel(const WavData& w, int c = 0) {
    std::vector<double> out;
    for (std::size_t i = static_cast<std::size_t>(c); i < w.samples.size();
         i += static_cast<std::size_t>(w.channels)) {
        out.push_back(w.samples[i] / 32768.0);
    }
    return out;
}

std::vector<double> channel(const DecodedSound& d, int c = 0) {
    std::vector<double> out;
    for (std::size_t i = static_cast<std::size_t>(c); i < d.samples.size();
         i += static_cast<std::size_t>(d.channels)) {
        out.push_back(d.samples[i]);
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

std::string wav_path(const std::string& name) {
    return std::string(EGGFALL_SOUND_WAV_DIR_FOR_TESTS) + "/" + name + ".wav";
}

std::string ogg_path(const std::string& name) {
    return std::string(EGGFALL_ASSET_DIR_FOR_TESTS) + "/sounds/" + name + ".ogg";
}

TEST(GeneratedSounds, EachIsAnAudibleUnclippedWavOfTheRightLength) {
    for (const Expected& e : kSounds) {
        SCOPED_TRACE(e.name);
        WavData w = read_wav(wav_path(e.name));
        ASSERT_EQ(w.error, "");
        EXPECT_EQ(w.bits, 16);
        EXPECT_EQ(w.rate, 44100);
        EXPECT_EQ(w.channels, e.use == Use::music ? 2 : 1);
        std::vector<double> x = channel(w);
        double seconds = static_cast<double>(x.size()) / w.rate;
        EXPECT_GE(seconds, e.min_s);
        EXPECT_LE(seconds, e.max_s);
        double p = 0;
        for (int c = 0; c < w.channels; ++c) p = std::max(p, peak_of(channel(w, c)));
        EXPECT_LE(db(p), -0.5) << "clipped or too hot";
        // Every file uses most of its resolution; the mix sets how loud it plays.
        EXPECT_GE(db(p), -4.5);
        EXPECT_GE(db(rms_of(x, 0, x.size())), -40.0);
    }
}

TEST(GeneratedSounds, OneShotsStartAndEndAtRest) {
    for (const Expected& e : kSounds) {
        if (e.use != Use::effect) continue;
        SCOPED_TRACE(e.name);
        WavData w = read_wav(wav_path(e.name));
        ASSERT_EQ(w.error, "");
        std::vector<double> x = channel(w);
        ASSERT_GT(x.size(), 100u);
        EXPECT_LT(std::fabs(x.front()), 0.01);
        EXPECT_LT(std::fabs(x.back()), 0.01);
        // The last 5 ms are a fade, not the middle of a note.
        std::size_t tail = static_cast<std::size_t>(w.rate / 200);
        EXPECT_LT(rms_of(x, x.size() - tail, x.size()), 0.05);
    }
}

TEST(GeneratedSounds, EverySoundIsItsOwn) {
    // Bar segments pick among the chimes at random: two the same would be a
    // recipe wired twice.
    std::map<std::vector<std::int16_t>, std::string> seen;
    for (const Expected& e : kSounds) {
        WavData w = read_wav(wav_path(e.name));
        ASSERT_EQ(w.error, "") << e.name;
        auto [it, fresh] = seen.emplace(w.samples, e.name);
        EXPECT_TRUE(fresh) << e.name << " is the same as " << it->second;
    }
}

TEST(GeneratedSounds, WavWriterInterleavesAndClampsAndReaderRejectsDamage) {
    testing::TempDir dir;
    const std::string path = dir.file("t.wav");
    ASSERT_TRUE(sfxgen::write_wav(path, {0.0f, 0.5f, 1.5f, -2.0f, -0.25f}, 22050));
    WavData w = read_wav(path);
    ASSERT_EQ(w.error, "");
    EXPECT_EQ(w.rate, 22050);
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.samples, (std::vector<std::int16_t>{0, 16384, 32767, -32768, -8192}));

    const std::string stereo = dir.file("s.wav");
    ASSERT_TRUE(sfxgen::write_wav(stereo, {{0.5f, 0.0f}, {-0.5f, 0.25f}}, 44100));
    WavData s = read_wav(stereo);
    ASSERT_EQ(s.error, "");
    EXPECT_EQ(s.channels, 2);
    EXPECT_EQ(s.samples, (std::vector<std::int16_t>{16384, -16384, 0, 8192}));
    EXPECT_FALSE(sfxgen::write_wav(dir.file("x.wav"), {{0.5f, 0.0f}, {0.1f}}, 44100))
        << "channels of different lengths";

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

// ---- The encoded files ---------------------------------------------------------------------

TEST(EncodedSounds, EachDecodesToItsSoundWithRoomBelowFullScale) {
    for (const Expected& e : kSounds) {
        SCOPED_TRACE(e.name);
        const WavData w = read_wav(wav_path(e.name));
        ASSERT_EQ(w.error, "");
        const DecodedSound d = decode_ogg_vorbis_file(ogg_path(e.name));
        ASSERT_EQ(d.error, "");
        EXPECT_EQ(d.rate, w.rate);
        ASSERT_EQ(d.channels, w.channels);
        // Exactly as long: a loop that gained or lost a sample would stumble every turn.
        ASSERT_EQ(d.frames(), w.samples.size() / static_cast<std::size_t>(w.channels));
        for (int c = 0; c < d.channels; ++c) {
            const std::vector<double> got = channel(d, c), want = channel(w, c);
            // The encoder's error stays below the sound: it is the same sound, in time. (Noise
            // like the whoosh's is coded by its spectrum, not its wave, hence the low bar; a
            // wrong or shifted file scores below 0 dB.)
            double signal = 0, error = 0;
            for (std::size_t i = 0; i < got.size(); ++i) {
                signal += want[i] * want[i];
                error += (got[i] - want[i]) * (got[i] - want[i]);
            }
            EXPECT_GT(10 * std::log10(signal / std::max(error, 1e-20)), 5.0) << "channel " << c;
            // A decoder that writes 16 bits would clamp anything at full scale.
            EXPECT_LT(db(peak_of(got)), -0.5) << "channel " << c;
        }
    }
}

TEST(EncodedSounds, TheInstalledSoundsAreTheOggFilesAndFitTheBudget) {
    namespace fs = std::filesystem;
    std::uintmax_t total = 0;
    std::vector<std::string> names;
    for (const auto& f :
         fs::directory_iterator(std::string(EGGFALL_ASSET_DIR_FOR_TESTS) + "/sounds")) {
        total += f.file_size();
        names.push_back(f.path().filename().string());
        EXPECT_EQ(f.path().extension(), ".ogg") << f.path();
    }
    EXPECT_EQ(names.size(), std::size(kSounds));
    std::printf("# the %zu sound files: %ju bytes\n", names.size(), total);
    EXPECT_LE(total, 1200000u);
}

// The mean power spectrum of x in bins of rate / 4096 Hz.
std::vector<double> spectrum(const std::vector<double>& x) {
    const std::size_t n = 4096;
    std::vector<double> power(n / 2, 0.0);
    std::vector<std::complex<double>> a(n);
    for (std::size_t from = 0; from + n <= x.size(); from += n) {
        for (std::size_t i = 0; i < n; ++i) {
            const double hann = 0.5 - 0.5 * std::cos(2 * 3.14159265358979 * i / n);
            a[i] = x[from + i] * hann;
        }
        // Iterative radix-2 transform.
        for (std::size_t i = 1, j = 0; i < n; ++i) {
            std::size_t bit = n >> 1;
            for (; j & bit; bit >>= 1) j ^= bit;
            j ^= bit;
            if (i < j) std::swap(a[i], a[j]);
        }
        for (std::size_t len = 2; len <= n; len <<= 1) {
            const std::complex<double> w = std::polar(1.0, -2 * 3.14159265358979 / len);
            for (std::size_t i = 0; i < n; i += len) {
                std::complex<double> t(1.0, 0.0);
                for (std::size_t k = 0; k < len / 2; ++k, t *= w) {
                    const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * t;
                    a[i + k] = u + v;
                    a[i + k + len / 2] = u - v;
                }
            }
        }
        for (std::size_t k = 0; k < n / 2; ++k) power[k] += std::norm(a[k]);
    }
    return power;
}

double band(const std::vector<double>& power, int rate, double lo, double hi) {
    double s = 0;
    for (std::size_t k = 0; k < power.size(); ++k) {
        const double hz = static_cast<double>(k) * rate / (2.0 * static_cast<double>(power.size()));
        if (hz >= lo && hz < hi) s += power[k];
    }
    return s;
}

TEST(EncodedSounds, TheSongsAreStereoAndReachAbove15kHz) {
    for (const char* song : {"play_song", "map_song"}) {
        SCOPED_TRACE(song);
        const DecodedSound d = decode_ogg_vorbis_file(ogg_path(song));
        ASSERT_EQ(d.error, "");
        ASSERT_EQ(d.channels, 2);
        const std::vector<double> l = channel(d, 0), r = channel(d, 1);
        std::vector<double> mid(l.size()), side(l.size());
        for (std::size_t i = 0; i < l.size(); ++i) {
            mid[i] = (l[i] + r[i]) / 2;
            side[i] = (l[i] - r[i]) / 2;
        }
        // The two sides differ by more than the encoder's noise: a real stereo image.
        const double width = db(rms_of(side, 0, side.size()) / rms_of(mid, 0, mid.size()));
        EXPECT_GT(width, -20.0);
        // Air above 15 kHz, kept by the encoder: not far below what the synthesiser made.
        const std::vector<double> got = spectrum(mid);
        const WavData w = read_wav(wav_path(song));
        std::vector<double> made(l.size());
        const std::vector<double> wl = channel(w, 0), wr = channel(w, 1);
        for (std::size_t i = 0; i < made.size(); ++i) made[i] = (wl[i] + wr[i]) / 2;
        const std::vector<double> want = spectrum(made);
        const double air = band(got, d.rate, 15000, 17000);
        const double total = band(got, d.rate, 0, 22050);
        std::printf(
            "# %s: side %.1f dB below the middle; 15-17 kHz %.1f dB of the whole, %.1f "
            "dB against the synthesised\n",
            song, -width, 10 * std::log10(air / total),
            10 * std::log10(air / band(want, d.rate, 15000, 17000)));
        EXPECT_GT(10 * std::log10(air / total), -60.0);
        EXPECT_GT(10 * std::log10(air / band(want, d.rate, 15000, 17000)), -3.0);
    }
}

struct Seam {
    double step_to_typical;  // the step across the seam against the 99th percentile near it
    double step_to_largest;  // ... against the largest step near it
    double bend_to_typical;  // the bend (second difference) there, against the 99th percentile
};

// The step across a loop's seam, and the wave's bend there, against the steps and bends of
// the 20 ms just before and after it: a cut shows up as one the sound around it never has.
Seam seam(const std::vector<double>& x, int rate) {
    const std::size_t n = x.size();
    const std::size_t near = static_cast<std::size_t>(rate / 50);
    std::vector<double> steps, bends;
    for (std::size_t i = 2; i < near; ++i) {
        steps.push_back(std::fabs(x[i] - x[i - 1]));
        bends.push_back(std::fabs(x[i] - 2 * x[i - 1] + x[i - 2]));
    }
    for (std::size_t i = n - near; i < n; ++i) {
        steps.push_back(std::fabs(x[i] - x[i - 1]));
        bends.push_back(std::fabs(x[i] - 2 * x[i - 1] + x[i - 2]));
    }
    std::sort(steps.begin(), steps.end());
    std::sort(bends.begin(), bends.end());
    const double typical_step = std::max(steps[steps.size() * 99 / 100], 0.001);
    const double typical_bend = std::max(bends[bends.size() * 99 / 100], 0.001);
    const double step = std::fabs(x[0] - x[n - 1]);
    const double bend =
        std::max(std::fabs(x[0] - 2 * x[n - 1] + x[n - 2]), std::fabs(x[1] - 2 * x[0] + x[n - 1]));
    return {step / typical_step, step / std::max(steps.back(), 0.001), bend / typical_bend};
}

TEST(EncodedSounds, LoopsJoinWithoutAStepOrAGap) {
    for (const Expected& e : kSounds) {
        if (e.use == Use::effect) continue;
        const WavData w = read_wav(wav_path(e.name));
        const DecodedSound d = decode_ogg_vorbis_file(ogg_path(e.name));
        ASSERT_EQ(w.error, "") << e.name;
        ASSERT_EQ(d.error, "") << e.name;
        for (int c = 0; c < d.channels; ++c) {
            SCOPED_TRACE(std::string(e.name) + " channel " + std::to_string(c));
            // As synthesised, the wave runs on through the seam, bend and all.
            const Seam made = seam(channel(w, c), w.rate);
            EXPECT_LE(made.step_to_typical, 1.0);
            EXPECT_LE(made.bend_to_typical, 1.0);
            // As decoded, the encoder's noise on either side of the seam is its own (about
            // -45 dBFS here), but the step across it stays among the song's own steps from one
            // sample to the next.
            const std::vector<double> x = channel(d, c);
            ASSERT_GT(x.size(), static_cast<std::size_t>(d.rate / 2));
            const Seam heard = seam(x, d.rate);
            std::printf("# %s channel %d: the seam's step is %.2f of the largest around it\n",
                        e.name, c, heard.step_to_largest);
            EXPECT_LE(heard.step_to_largest, 1.0);
            EXPECT_LE(heard.step_to_typical, 1.5);
            if (e.use == Use::music) {
                // No fade-out or silence at either side of the seam: the music plays through
                // it. (A fade would leave the outer half second far quieter than a rest.)
                std::size_t edge = static_cast<std::size_t>(d.rate / 2);
                double whole = rms_of(x, 0, x.size());
                EXPECT_GT(rms_of(x, 0, edge), whole * 0.15);
                EXPECT_GT(rms_of(x, x.size() - edge, x.size()), whole * 0.15);
            }
        }
    }
}

TEST(EncodedSounds, ADamagedFileIsReportedNotPlayed) {
    std::string bytes;
    {
        std::ifstream in(ogg_path("hen_cackle"), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_GT(bytes.size(), 6000u);
    const auto decode = [](const std::string& b) {
        return decode_ogg_vorbis(reinterpret_cast<const unsigned char*>(b.data()), b.size());
    };
    EXPECT_EQ(decode(bytes).error, "");
    EXPECT_NE(decode("RIFF not an ogg file at all").error, "");
    EXPECT_NE(decode(bytes.substr(0, 200)).error, "") << "only the start of the headers";
    // Cut in the middle of the sound: what is there decodes, and it says the rest is missing.
    const DecodedSound cut = decode(bytes.substr(0, bytes.size() / 2));
    EXPECT_NE(cut.error, "");
    EXPECT_LT(cut.frames(), decode(bytes).frames());
    EXPECT_NE(decode_ogg_vorbis_file(ogg_path("no_such_sound")).error, "");
}

}  // namespace
}  // namespace eggfall
