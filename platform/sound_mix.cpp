#include "platform/sound_mix.hpp"

#include <algorithm>
#include <cmath>

namespace eggfall::mix {

namespace {

struct Level {
    std::string_view sound;
    float db;  // the gain in dB on the file as it is
};

// How loud each sound is heard. Measured with tools/audiometer (eggfall_audiometer --sounds):
// the songs and jingles at the same integrated loudness, the effects at the same loudest
// 400 ms, the fanfare above the map's song.
constexpr Level kLevels[] = {
    // The songs and the jingles.
    {"play_song", -6.4f},
    {"map_song", -10.4f},
    {"win_jingle", -7.6f},
    {"fail_jingle", -9.7f},
    // The chimes of the target bar; sparkle and shimmer are also the unlock fanfare.
    {"sparkle", -4.7f},
    {"shimmer", -6.0f},
    {"whoosh", -3.5f},
    {"hop", -2.2f},
    {"pop", -0.2f},
    {"ding", -4.0f},
    {"strum", -0.8f},
    {"coin_chip", -1.0f},
    // The hens, the chickens and the chicks.
    {"hen_cackle", -4.0f},
    {"chick_cheep", -8.6f},
    {"look_out", -3.0f},
    {"lets_go", -6.8f},
    {"chicken_run", -1.1f},
    // The buttons' tick.
    {"click", -2.0f},
};
constexpr float kUnknownDb = -4.0f;

float from_db(double db) { return static_cast<float>(std::pow(10.0, db / 20.0)); }

}  // namespace

bool is_music(std::string_view sound) { return sound == "play_song" || sound == "map_song"; }

float gain_of(std::string_view sound) {
    for (const Level& l : kLevels) {
        if (l.sound != sound) continue;
        const float g = from_db(l.db);
        // The desktop mixer sets a song's level as its music volume, in 128 steps: a song's
        // gain is a whole step, so every backend plays it alike.
        return is_music(sound) ? std::round(g * 128.0f) / 128.0f : g;
    }
    return from_db(kUnknownDb);
}

bool has_level(std::string_view sound) {
    for (const Level& l : kLevels)
        if (l.sound == sound) return true;
    return false;
}

float ceiling_gain() { return from_db(kCeilingDb); }

Limiter::Limiter() {
    release_ = static_cast<float>(1.0 - std::exp(-1.0 / (kReleaseSeconds * kRate)));
    reset();
}

void Limiter::reset() {
    delay_.fill(0.0f);
    eased_.fill(1.0f);
    eased_sum_ = static_cast<double>(kWindow);
    min_head_ = 0;
    min_count_ = 0;
    n_ = 0;
    held_ = 1.0f;
    lowest_ = 1.0f;
}

void Limiter::process(float* x, std::size_t frames) {
    const float ceiling = ceiling_gain();
    for (std::size_t f = 0; f < frames; ++f, ++n_) {
        float* s = x + 2 * f;
        const float l = s[0] * kMasterGain, r = s[1] * kMasterGain;
        const float level = std::max(std::fabs(l), std::fabs(r));
        const float need = level > ceiling ? ceiling / level : 1.0f;

        // The lowest need of the last kWindow frames: a queue of rising needs, oldest first.
        while (min_count_ > 0) {
            const std::size_t back = (min_head_ + min_count_ - 1) % kWindow;
            if (min_value_[back] < need) break;
            --min_count_;
        }
        const std::size_t slot = (min_head_ + min_count_) % kWindow;
        min_value_[slot] = need;
        min_index_[slot] = n_;
        ++min_count_;
        if (min_index_[min_head_] + kWindow <= n_) {
            min_head_ = (min_head_ + 1) % kWindow;
            --min_count_;
        }
        const float lowest_ahead = min_value_[min_head_];

        // Down at once, up slowly; never above what the window needs.
        held_ = lowest_ahead < held_ ? lowest_ahead : held_ + (lowest_ahead - held_) * release_;

        // Averaged over the window: every frame of it needs at most what the sample leaving
        // now needs, so their mean does too, and the gain eases into a peak over the window.
        const std::size_t e = n_ % kWindow;
        eased_sum_ += static_cast<double>(held_) - eased_[e];
        eased_[e] = held_;
        if (e == 0 && (n_ / kWindow) % 4096 == 0) {
            // Keeps the running sum from drifting over hours of play.
            eased_sum_ = 0;
            for (float v : eased_) eased_sum_ += v;
        }
        const float gain = static_cast<float>(eased_sum_ / static_cast<double>(kWindow));
        lowest_ = std::min(lowest_, gain);

        float* d = delay_.data() + 2 * (n_ % kLookahead);
        const float out_l = d[0] * gain, out_r = d[1] * gain;
        d[0] = l;
        d[1] = r;
        s[0] = std::clamp(out_l, -ceiling, ceiling);
        s[1] = std::clamp(out_r, -ceiling, ceiling);
    }
}

}  // namespace eggfall::mix
