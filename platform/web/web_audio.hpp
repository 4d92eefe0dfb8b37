#pragma once
// Audio on the page's Web Audio context, with the desktop's rules: effects on a fixed set of
// channels where the sound of lowest priority (the oldest among equals) gives way, one music
// at a time for the two loops, and the game's own pause kept apart from the system's (the
// page hidden). The sounds are the built Ogg Vorbis files, decoded by the page before the game
// starts (eggfall_audio.js); a missing one is logged once and stays silent. Each plays at its
// gain in the mix, and the page's graph applies the mix's master gain and guards the output
// (platform/sound_mix.hpp).
//
// Browsers start the context only on the player's first touch or key. Until then an effect
// is dropped (it could not be heard, and a sound waiting forever would stall whatever waits
// for it to end), while the music starts as soon as the context does.

#include <map>
#include <string>
#include <vector>

#include "platform/api.hpp"

namespace eggfall {

class WebAudio : public Audio {
public:
    static constexpr int kChannels = 16;

    explicit WebAudio(Device& device);

    void play(const std::string& sound, int priority, bool loop) override;
    void stop(const std::string& sound) override;
    void stop_all() override;
    void pause_all() override;
    void resume_all() override;
    void resume(const std::string& sound) override;
    bool is_playing(const std::string& sound) const override;

    // The page was hidden or shown again.
    void suspend();
    void unsuspend();

    static bool is_music(const std::string& sound);

private:
    struct Voice {
        std::string sound;
        int buffer = -1;  // -1: the voice is free
        int priority = 0;
        unsigned long long serial = 0;
        bool loop = false;
        double duration = 0;
        double started_at = 0;  // context time the sound last started or resumed at
        double offset = 0;      // seconds into the sound at started_at
        bool paused_by_game = false;
        double gain = 1;
    };
    int buffer_for(const std::string& sound);
    bool busy(const Voice& v) const;
    void start(int id, Voice& v);
    void halt(int id, Voice& v);
    void pause_voice(int id, Voice& v);
    void resume_voice(int id, Voice& v);
    int pick_channel(int priority);

    Device& device_;
    bool suspended_ = false;
    unsigned long long serial_ = 0;
    // Channels 0..kChannels-1 hold effects; the last voice is the music.
    std::vector<Voice> voices_;
    std::map<std::string, int> buffers_;  // -1: missing, already logged
};

}  // namespace eggfall
