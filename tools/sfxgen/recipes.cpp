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
        {"play_song.wav", 44100, Kind::Music, make_play_song},
        {"map_song.wav", 44100, Kind::Music, make_map_song},
        {"win_jingle.wav", 44100, Kind::Effect, mono(make_win_jingle)},
        {"fail_jingle.wav", 44100, Kind::Effect, mono(make_fail_jingle)},
        {"click.wav", 44100, Kind::Effect, mono(make_click)},
        {"chicken_run.wav", 44100, Kind::LoopEffect, mono(make_chicken_run)},
        {"look_out.wav", 44100, Kind::Effect, mono(make_look_out)},
        {"lets_go.wav", 44100, Kind::Effect, mono(make_lets_go)},
        {"chick_cheep.wav", 44100, Kind::Effect, mono(make_chick_cheep)},
        {"hen_cackle.wav", 44100, Kind::Effect, mono(make_hen_cackle)},
        {"sparkle.wav", 44100, Kind::Effect, mono(make_sparkle_rise)},
        {"shimmer.wav", 44100, Kind::Effect, mono(make_shimmer_gliss)},
        {"whoosh.wav", 44100, Kind::Effect, mono(make_whoosh)},
        {"hop.wav", 44100, Kind::Effect, mono(make_marimba_hop)},
        {"pop.wav", 44100, Kind::Effect, mono(make_bubble_pop)},
        {"ding.wav", 44100, Kind::Effect, mono(make_glock_ding)},
        {"strum.wav", 44100, Kind::Effect, mono(make_strum)},
        {"coin_chip.wav", 44100, Kind::Effect, mono(make_chip_coin)},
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
