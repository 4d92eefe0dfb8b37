/*
 * Mixes decoded sounds into interleaved stereo floats in memory, so a test can examine what would
 * be heard. Starting a sound fills either the single music voice or one of a fixed set of effect
 * channels, and rendering advances those voices by the frames asked for. Time moves only through
 * rendering, so the order of play, pause and render calls decides the output.
 */
#include "tests/offline_mixer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

#include "platform/sound_mix.hpp"

namespace eggfall::testing {

// Each name is decoded once and kept for the whole run, failures included, so a bad file is
// reported only on its first request. Voices hold pointers to the returned data, which stays put
// as the cache grows.
const DecodedSound& built_sound(const std::string& name) {
    static std::mutex lock;
    static std::map<std::string, std::unique_ptr<DecodedSound>> cache;
    std::lock_guard<std::mutex> hold(lock);
    auto& slot = cache[name];
    if (!slot) {
        slot = std::make_unique<DecodedSound>(decode_ogg_vorbis_file(
            std::string(EGGFALL_ASSET_DIR_FOR_TESTS) + "/sounds/" + name + ".ogg"));
        EXPECT_EQ(slot->error, "") << name;
        // Mixing steps one source frame per output frame without resampling, so another rate would
        // play at the wrong pitch.
        EXPECT_EQ(slot->rate, mix::kRate) << name;
    }
    return *slot;
}

void OfflineMixer::play(const std::string& sound, int priority, bool loop) {
    const DecodedSound& data = built_sound(sound);
    // An empty sound must not get a voice: a looping one would wrap to frame 0 and read past its
    // samples.
    if (!data.error.empty() || data.frames() == 0) return;
    if (mix::is_music(sound)) {
        // Asking again for the song already playing restarts nothing.
        if (busy(music_) && music_.sound == sound) return;
        music_ = Voice{sound, &data, mix::gain_of(sound), priority, ++serial_, loop, false, 0};
        return;
    }
    // The first free channel wins. Otherwise the victim is the lowest priority, and the oldest
    // among equals.
    int channel = -1, victim = -1;
    for (int c = 0; c < kChannels && channel < 0; ++c) {
        const Voice& v = voices_[c];
        if (!busy(v)) {
            channel = c;
        } else if (victim < 0 || v.priority < voices_[victim].priority ||
                   (v.priority == voices_[victim].priority && v.serial < voices_[victim].serial)) {
            victim = c;
        }
    }
    if (channel < 0) {
        // With all channels at priority 5, a new 5 replaces the oldest and a new 4 is dropped.
        if (voices_[victim].priority > priority) {
            ++dropped_;
            return;
        }
        channel = victim;
    }
    voices_[channel] =
        Voice{sound, &data, mix::gain_of(sound), priority, ++serial_, loop, false, 0};
    ++started_;
}

void OfflineMixer::stop(const std::string& sound) {
    if (music_.sound == sound) music_ = Voice{};
    for (Voice& v : voices_)
        if (v.sound == sound) v = Voice{};
}

void OfflineMixer::stop_all() {
    music_ = Voice{};
    for (Voice& v : voices_) v = Voice{};
}

void OfflineMixer::pause_all() {
    music_.paused = busy(music_);
    for (Voice& v : voices_) v.paused = busy(v);
}

void OfflineMixer::resume_all() {
    music_.paused = false;
    for (Voice& v : voices_) v.paused = false;
}

void OfflineMixer::resume(const std::string& sound) {
    if (music_.sound == sound) music_.paused = false;
    for (Voice& v : voices_)
        if (v.sound == sound) v.paused = false;
}

bool OfflineMixer::is_playing(const std::string& sound) const {
    if (busy(music_) && music_.sound == sound) return true;
    for (const Voice& v : voices_)
        if (busy(v) && v.sound == sound) return true;
    return false;
}

void OfflineMixer::mix_voice(Voice& v, float* out, std::size_t frames) {
    if (!busy(v) || v.paused) return;
    const DecodedSound& d = *v.data;
    const std::size_t n = d.frames();
    const std::size_t ch = static_cast<std::size_t>(d.channels);
    for (std::size_t i = 0; i < frames; ++i) {
        // Checked before each read, so a loop wraps inside a buffer: with 100 frames, at 98, five
        // outputs take 98, 99, 0, 1, 2.
        if (v.at >= n) {
            if (!v.loop) {
                v = Voice{};
                return;
            }
            v.at = 0;
        }
        // A mono sound plays on both sides, as the desktop mixer widens it.
        const float* s = d.samples.data() + v.at * ch;
        out[2 * i] += s[0] * v.gain;
        out[2 * i + 1] += s[ch > 1 ? 1 : 0] * v.gain;
        ++v.at;
    }
}

void OfflineMixer::render(std::size_t frames, std::vector<float>& out) {
    const std::size_t from = out.size();
    // Appends to what is there. The new part must start at zero because voices add into it.
    out.resize(from + 2 * frames, 0.0f);
    float* o = out.data() + from;
    mix_voice(music_, o, frames);
    for (Voice& v : voices_) mix_voice(v, o, frames);
}

}  // namespace eggfall::testing
