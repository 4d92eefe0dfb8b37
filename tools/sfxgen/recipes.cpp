#include "recipes.hpp"

#include <algorithm>
#include <cmath>

namespace eggfall::sfxgen {

const std::vector<Recipe>& recipes() {
    // Effects at 44100 Hz keep their sparkle; the long music loops at 22050 Hz stay small.
    static const std::vector<Recipe> list = {
        {"play_song.wav", 22050, Kind::Music, make_play_song},
        {"map_song.wav", 22050, Kind::Music, make_map_song},
        {"win_jingle.wav", 44100, Kind::Effect, make_win_jingle},
        {"fail_jingle.wav", 44100, Kind::Effect, make_fail_jingle},
        {"click.wav", 44100, Kind::Effect, make_click},
        {"chicken_run.wav", 44100, Kind::LoopEffect, make_chicken_run},
        {"look_out.wav", 44100, Kind::Effect, make_look_out},
        {"lets_go.wav", 44100, Kind::Effect, make_lets_go},
        {"chick_cheep.wav", 44100, Kind::Effect, make_chick_cheep},
        {"hen_cackle.wav", 44100, Kind::Effect, make_hen_cackle},
        {"sparkle.wav", 44100, Kind::Effect, make_sparkle_rise},
        {"shimmer.wav", 44100, Kind::Effect, make_shimmer_gliss},
        {"whoosh.wav", 44100, Kind::Effect, make_whoosh},
        {"hop.wav", 44100, Kind::Effect, make_marimba_hop},
        {"pop.wav", 44100, Kind::Effect, make_bubble_pop},
        {"ding.wav", 44100, Kind::Effect, make_glock_ding},
        {"strum.wav", 44100, Kind::Effect, make_strum},
        {"coin_chip.wav", 44100, Kind::Effect, make_chip_coin},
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
