// eggfall_audiometer: measures raw recordings of the game's output (what SDL's disk audio
// driver writes): peak, samples at full scale, 100 ms windows holding them, and loudness, per
// recording, per song and over all.
//
//   eggfall_audiometer [--rate 44100] [--channels 2] [--format auto|s16|f32] SONG=FILE...
//   eggfall_audiometer --sounds DIR
//
// SONG names the music that plays under the recording (play_song, map_song, ...); recordings
// of the same song are summed up together. The format is read from the data when not given:
// 32-bit float when nearly every word is a plausible sample, else 16-bit.
//
// --sounds measures the built sound files (DIR/*.ogg) as the player hears them: at their gain
// in the mix and the master gain, a mono effect on both sides.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "loudness.hpp"
#include "platform/sound_mix.hpp"
#include "platform/vorbis/ogg_vorbis.hpp"

namespace {

using eggfall::audiometer::LoudnessMeter;

struct Tally {
    std::size_t frames = 0;
    double peak = 0;
    std::size_t full_scale = 0;  // samples at or beyond full scale
    std::size_t windows = 0;     // 100 ms windows, and those holding a full-scale sample
    std::size_t clipped_windows = 0;
    std::size_t most_in_window = 0;  // the most full-scale samples in one window
};

double db(double v) { return v > 0 ? 20.0 * std::log10(v) : -200.0; }

bool looks_float(const std::string& bytes) {
    // A 16-bit recording read as floats gives mostly tiny or huge numbers; real float
    // samples lie within a few units of full scale, and silence is exact zero either way.
    std::size_t words = bytes.size() / 4, nonzero = 0, plausible = 0;
    for (std::size_t i = 0; i < words; ++i) {
        float f;
        std::memcpy(&f, bytes.data() + 4 * i, 4);
        if (f == 0.0f) continue;
        ++nonzero;
        const float a = std::fabs(f);
        if (std::isfinite(f) && a < 16.0f && a > 1e-9f) ++plausible;
    }
    return nonzero == 0 || plausible > nonzero * 0.95;
}

std::vector<float> samples_of(const std::string& bytes, bool is_float) {
    std::vector<float> out;
    if (is_float) {
        out.resize(bytes.size() / 4);
        std::memcpy(out.data(), bytes.data(), out.size() * 4);
    } else {
        out.resize(bytes.size() / 2);
        for (std::size_t i = 0; i < out.size(); ++i) {
            std::int16_t s;
            std::memcpy(&s, bytes.data() + 2 * i, 2);
            out[i] = static_cast<float>(s) / 32768.0f;
        }
    }
    return out;
}

void tally(const std::vector<float>& x, int rate, int channels, Tally& t) {
    // The largest value a 16-bit output can hold: at or beyond it the sample is clipped.
    const float full = 32767.0f / 32768.0f;
    const std::size_t window = static_cast<std::size_t>(rate / 10) * channels;
    for (std::size_t from = 0; from < x.size(); from += window) {
        const std::size_t to = std::min(x.size(), from + window);
        std::size_t in_window = 0;
        for (std::size_t i = from; i < to; ++i) {
            const float a = std::fabs(x[i]);
            t.peak = std::max(t.peak, static_cast<double>(a));
            if (a >= full) ++in_window;
        }
        ++t.windows;
        t.full_scale += in_window;
        if (in_window) ++t.clipped_windows;
        t.most_in_window = std::max(t.most_in_window, in_window);
    }
    t.frames += x.size() / static_cast<std::size_t>(channels);
}

void row(const std::string& name, const std::string& song, const Tally& t, double lufs, int rate) {
    std::printf("%-28s %-12s %8.1f %9.2f %12zu %7zu/%-7zu %9zu %8.1f\n", name.c_str(), song.c_str(),
                static_cast<double>(t.frames) / rate, db(t.peak), t.full_scale, t.clipped_windows,
                t.windows, t.most_in_window, lufs);
}

int report_sounds(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.path().extension() == ".ogg") names.push_back(e.path().stem().string());
    if (ec || names.empty()) {
        std::fprintf(stderr, "eggfall_audiometer: no .ogg files in %s\n", dir.c_str());
        return 1;
    }
    std::sort(names.begin(), names.end());
    std::printf("%-16s %3s %7s %8s %7s | as heard: %7s %7s %7s %7s\n", "sound", "ch", "seconds",
                "kbit/s", "peak", "gain", "LUFS", "400 ms", "3 s");
    for (const std::string& name : names) {
        const std::string path = dir + "/" + name + ".ogg";
        const eggfall::DecodedSound d = eggfall::decode_ogg_vorbis_file(path);
        if (!d.error.empty()) {
            std::fprintf(stderr, "eggfall_audiometer: %s: %s\n", path.c_str(), d.error.c_str());
            return 1;
        }
        const float gain = eggfall::mix::gain_of(name) * eggfall::mix::kMasterGain;
        std::vector<float> heard(d.frames() * 2);
        double peak = 0;
        for (std::size_t i = 0; i < d.frames(); ++i) {
            for (int c = 0; c < 2; ++c) {
                const float v = d.samples[i * static_cast<std::size_t>(d.channels) +
                                          static_cast<std::size_t>(std::min(c, d.channels - 1))];
                peak = std::max(peak, static_cast<double>(std::fabs(v)));
                heard[2 * i + static_cast<std::size_t>(c)] = v * gain;
            }
        }
        LoudnessMeter m(d.rate, 2);
        m.add(heard.data(), d.frames());
        const double seconds = static_cast<double>(d.frames()) / d.rate;
        const double kbits =
            8.0 * static_cast<double>(std::filesystem::file_size(path)) / seconds / 1000.0;
        std::printf("%-16s %3d %7.2f %8.1f %7.2f | %17.1f %7.1f %7.1f %7.1f\n", name.c_str(),
                    d.channels, seconds, kbits, db(peak), db(gain), m.integrated(),
                    m.momentary_max(), m.short_term_max());
    }
    return 0;
}

int usage() {
    std::fprintf(stderr,
                 "usage: eggfall_audiometer [--rate N] [--channels N] [--format auto|s16|f32] "
                 "SONG=FILE...\n       eggfall_audiometer --sounds DIR\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int rate = 44100, channels = 2;
    std::string format = "auto";
    std::vector<std::pair<std::string, std::string>> inputs;
    if (argc == 3 && std::string(argv[1]) == "--sounds") return report_sounds(argv[2]);
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--rate" || a == "--channels" || a == "--format") && i + 1 < argc) {
            const std::string v = argv[++i];
            if (a == "--format") {
                format = v;
            } else {
                const int n = std::atoi(v.c_str());
                if (n <= 0) return usage();
                (a == "--rate" ? rate : channels) = n;
            }
        } else if (a.find('=') != std::string::npos && a[0] != '-') {
            inputs.emplace_back(a.substr(0, a.find('=')), a.substr(a.find('=') + 1));
        } else {
            return usage();
        }
    }
    if (inputs.empty() || (format != "auto" && format != "s16" && format != "f32") || rate < 10 ||
        channels > 8)
        return usage();

    std::printf("%-28s %-12s %8s %9s %12s %15s %9s %8s\n", "recording", "song", "seconds",
                "peak dBFS", "full scale", "clip windows", "most/100ms", "LUFS");
    std::map<std::string, Tally> by_song;
    std::map<std::string, LoudnessMeter> song_meters;
    Tally all;
    LoudnessMeter all_meter(rate, channels);
    std::string formats;
    for (const auto& [song, file] : inputs) {
        std::ifstream f(file, std::ios::binary);
        if (!f) {
            std::fprintf(stderr, "eggfall_audiometer: cannot read %s\n", file.c_str());
            return 1;
        }
        const std::string bytes((std::istreambuf_iterator<char>(f)),
                                std::istreambuf_iterator<char>());
        const bool is_float = format == "f32" || (format == "auto" && looks_float(bytes));
        formats = is_float ? "32-bit float" : "16-bit";
        const std::vector<float> x = samples_of(bytes, is_float);
        const std::size_t frames = x.size() / static_cast<std::size_t>(channels);
        Tally t;
        tally(x, rate, channels, t);
        LoudnessMeter m(rate, channels);
        m.add(x.data(), frames);
        song_meters.try_emplace(song, rate, channels).first->second.add(x.data(), frames);
        all_meter.add(x.data(), frames);
        const std::string base = file.substr(file.find_last_of('/') + 1);
        row(base, song, t, m.integrated(), rate);
        for (Tally* s : {&by_song[song], &all}) {
            s->frames += t.frames;
            s->peak = std::max(s->peak, t.peak);
            s->full_scale += t.full_scale;
            s->windows += t.windows;
            s->clipped_windows += t.clipped_windows;
            s->most_in_window = std::max(s->most_in_window, t.most_in_window);
        }
    }
    std::printf("\n");
    for (const auto& [song, t] : by_song)
        row("song " + song, song, t, song_meters.at(song).integrated(), rate);
    row("all", "", all, all_meter.integrated(), rate);
    std::printf("(%d Hz, %d channels, %s samples; full scale: a 16-bit output's largest value)\n",
                rate, channels, formats.c_str());
    return 0;
}
