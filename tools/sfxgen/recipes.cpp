#include "recipes.hpp"

#include <algorithm>
#include <cmath>

namespace eggfall::sfxgen {

const std::vector<Recipe>& recipes() {
    // Effects at 44100 Hz keep their sparkle; the long music loops at 22050 Hz stay small.
    static const std::vector<Recipe> list = {
        {"levelsong.wav", 22050, Kind::Music, make_levelsong},
        {"starting.wav", 22050, Kind::Music, make_starting},
        {"success.wav", 44100, Kind::Effect, make_success},
        {"Fail.wav", 44100, Kind::Effect, make_fail},
        {"click.wav", 44100, Kind::Effect, make_click},
        {"running_chicken.wav", 44100, Kind::LoopEffect, make_running_chicken},
        {"lookout.wav", 44100, Kind::Effect, make_lookout},
        {"letsgo.wav", 44100, Kind::Effect, make_letsgo},
        {"cheeks.wav", 44100, Kind::Effect, make_cheeks},
        {"hens.wav", 44100, Kind::Effect, make_hens},
        {"5.wav", 44100, Kind::Effect, make_sparkle_rise},
        {"6.wav", 44100, Kind::Effect, make_shimmer_gliss},
        {"8.wav", 44100, Kind::Effect, make_whoosh},
        {"11.wav", 44100, Kind::Effect, make_marimba_hop},
        {"12.wav", 44100, Kind::Effect, make_bubble_pop},
        {"15.wav", 44100, Kind::Effect, make_glock_ding},
        {"17.wav", 44100, Kind::Effect, make_strum},
        {"18.wav", 44100, Kind::Effect, make_chip_coin},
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

Buffer render(const Recipe& r) {
    Buffer b = r.make(r.rate);
    switch (r.kind) {
        case Kind::Effect:
            remove_dc(b);
            fade_edges(b, r.rate, 0.002, 0.015);
            normalise_peak(b, -1.0);
            break;
        case Kind::LoopEffect:
            remove_dc(b);
            normalise_peak(b, -1.0);
            break;
        case Kind::Music: {
            // Quiet, steady level under the effects, never above -3 dBFS at its peaks.
            remove_dc(b);
            double level = rms(b);
            if (level > 0.0) scale(b, db_to_gain(-21.0) / level);
            if (peak(b) > db_to_gain(-3.0)) normalise_peak(b, -3.0);
            break;
        }
    }
    return b;
}

}  // namespace eggfall::sfxgen
