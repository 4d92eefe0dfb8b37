#include "recipes.hpp"

#include <algorithm>
#include <cmath>

namespace eggfall::sfxgen {

namespace {
std::function<Channels(int)> mono(Buffer (*make)(int)) {
    return [make](int rate) { return Channels{make(rate)}; };
}
}  // namespace

const std::vector<Recipe>& recipes() {
    // Everything at the rate the game mixes at, so nothing is resampled on the way out.
    static const std::vector<Recipe> list = {
        {"levelsong.wav", 44100, Kind::Music, make_levelsong},
        {"starting.wav", 44100, Kind::Music, make_starting},
        {"success.wav", 44100, Kind::Effect, mono(make_success)},
        {"Fail.wav", 44100, Kind::Effect, mono(make_fail)},
        {"click.wav", 44100, Kind::Effect, mono(make_click)},
        {"running_chicken.wav", 44100, Kind::LoopEffect, mono(make_running_chicken)},
        {"lookout.wav", 44100, Kind::Effect, mono(make_lookout)},
        {"letsgo.wav", 44100, Kind::Effect, mono(make_letsgo)},
        {"cheeks.wav", 44100, Kind::Effect, mono(make_cheeks)},
        {"hens.wav", 44100, Kind::Effect, mono(make_hens)},
        {"5.wav", 44100, Kind::Effect, mono(make_sparkle_rise)},
        {"6.wav", 44100, Kind::Effect, mono(make_shimmer_gliss)},
        {"8.wav", 44100, Kind::Effect, mono(make_whoosh)},
        {"11.wav", 44100, Kind::Effect, mono(make_marimba_hop)},
        {"12.wav", 44100, Kind::Effect, mono(make_bubble_pop)},
        {"15.wav", 44100, Kind::Effect, mono(make_glock_ding)},
        {"17.wav", 44100, Kind::Effect, mono(make_strum)},
        {"18.wav", 44100, Kind::Effect, mono(make_chip_coin)},
    };
    return list;
}

namespace {
// Removes any constant offset, which would make the loop or the edges thump.
void remove_dc(Buffer& b) {
    if (b.empty()) return;
    double sum = 0.0;
    for (float x : b) sum += x;
    float mean = static_cast<float>(sum / static_cast<double>(b.size()));
    for (float& x : b) x -= mean;
}
}  // namespace

Channels render(const Recipe& r) {
    Channels c = r.make(r.rate);
    for (Buffer& b : c) {
        remove_dc(b);
        if (r.kind == Kind::Effect) fade_edges(b, r.rate, 0.002, 0.015);
    }
    // The files use most of their resolution; how loud each plays is the game's mix's business
    // (platform/sound_mix.cpp). The encoder's changes to a waveform can raise its peaks: by a
    // fraction of a dB on the songs, by almost 3 dB on a near-pure peep, so the effects keep
    // more room below full scale.
    normalise_peak(c, r.kind == Kind::Music ? -1.0 : -4.0);
    return c;
}

}  // namespace eggfall::sfxgen
