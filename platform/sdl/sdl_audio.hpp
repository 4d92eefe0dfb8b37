#pragma once
// Audio on SDL_mixer. Effects play on a fixed set of channels; when all are busy, the sound
// of lowest priority (the oldest among equals) gives way, and a new sound of lower priority
// than everything playing is dropped. The two music loops (play_song, map_song) play as music.
// Sounds are Ogg Vorbis files at <asset_dir>/sounds/<name>.ogg, loaded on first use; a missing
// or undecodable one is logged once and stays silent. Without an audio device every call does
// nothing.
//
// The mix is platform/sound_mix.hpp's: each sound at its gain, summed in floating point (so
// nothing clips on the way), and the output stage (master gain and limiter) run on the final
// mix before SDL converts it for the device.
//
// The game's own pause (pause_all, resume_all, resume) and the system's (the app went to the
// background) are kept apart, so coming back to the foreground does not resume what the game
// itself had paused. In the background the audio device itself is paused and held, so its
// thread sleeps instead of feeding silence tens of times a second.

#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/api.hpp"
#include "platform/sound_mix.hpp"

namespace eggfall {

class SdlAudio : public Audio {
public:
    static constexpr int kChannels = 16;

    SdlAudio(std::string asset_dir, Device& device, int channels = kChannels);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void play(const std::string& sound, int priority, bool loop) override;
    void stop(const std::string& sound) override;
    void stop_all() override;
    void pause_all() override;
    void resume_all() override;
    void resume(const std::string& sound) override;
    bool is_playing(const std::string& sound) const override;

    // The application left or came back to the foreground.
    void suspend();
    void unsuspend();

    bool available() const { return open_; }
    // The device the mixer plays on (0: none), and whether it is paused as SDL reports it.
    SDL_AudioDeviceID device() const { return device_id_; }
    bool device_paused() const;
    static bool is_music(const std::string& sound);

private:
    struct Voice {
        std::string sound;
        int priority = 0;
        std::uint64_t started = 0;
        bool paused_by_game = false;
    };
    Mix_Chunk* chunk(const std::string& sound);
    Mix_Music* music(const std::string& sound);
    std::string path_of(const std::string& sound) const;
    bool busy(int channel) const;
    int pick_channel(int priority);
    void apply_pause(int channel);
    void apply_music_pause();
    void find_device(const std::vector<bool>& open_before);
    static void finish_mix(void* self, Uint8* stream, int bytes);

    std::string asset_dir_;
    Device& device_;
    bool open_ = false;
    bool suspended_ = false;
    SDL_AudioDeviceID device_id_ = 0;
    std::uint64_t serial_ = 0;
    std::vector<Voice> voices_;
    std::map<std::string, Mix_Chunk*> chunks_;  // nullptr: missing, already logged
    std::map<std::string, Mix_Music*> musics_;
    std::string music_playing_;
    bool music_paused_by_game_ = false;
    // Runs on the audio thread only, once the mixer is open.
    mix::Limiter limiter_;
};

}  // namespace eggfall
