#pragma once
// The game's audio without a device: plays what the game asks, by the desktop backend's rules
// (platform/sdl/sdl_audio.hpp: a fixed set of effect channels where the lowest priority, the
// oldest among equals, gives way; one song at a time; the game's pauses), from the built Ogg
// files decoded, each at its gain in the mix (platform/sound_mix.hpp), into stereo at the
// mix's rate. render() hands out the sum before the output stage, so a test can see both
// what the limiter is given and what it makes of it.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/api.hpp"
#include "platform/vorbis/ogg_vorbis.hpp"

namespace eggfall::testing {

// The built sounds, decoded once for the whole test program (asset folder of the build).
const DecodedSound& built_sound(const std::string& name);

class OfflineMixer : public Audio {
public:
    static constexpr int kChannels = 16;  // as the desktop backend

    void play(const std::string& sound, int priority, bool loop) override;
    void stop(const std::string& sound) override;
    void stop_all() override;
    void pause_all() override;
    void resume_all() override;
    void resume(const std::string& sound) override;
    bool is_playing(const std::string& sound) const override;

    // Appends `frames` stereo frames of the mix (before the output stage) to `out`.
    void render(std::size_t frames, std::vector<float>& out);

    // Effects started, and those dropped because every channel held a more important one.
    int started() const { return started_; }
    int dropped() const { return dropped_; }

private:
    struct Voice {
        std::string sound;
        const DecodedSound* data = nullptr;  // nullptr: the channel is free
        float gain = 1;
        int priority = 0;
        unsigned long long serial = 0;
        bool loop = false;
        bool paused = false;
        std::size_t at = 0;  // next frame of the sound
    };
    bool busy(const Voice& v) const { return v.data != nullptr; }
    void mix_voice(Voice& v, float* out, std::size_t frames);

    Voice voices_[kChannels];
    Voice music_;
    unsigned long long serial_ = 0;
    int started_ = 0, dropped_ = 0;
};

}  // namespace eggfall::testing
