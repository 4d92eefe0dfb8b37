#include "platform/sdl/sdl_audio.hpp"

#include <SDL.h>

#include <cmath>

namespace eggfall {

namespace {
bool safe_name(const std::string& s) {
    if (s.empty() || s.size() > 64) return false;
    for (char c : s) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

// SDL keeps at most this many devices open at once; ids run from 1.
constexpr SDL_AudioDeviceID kMaxDeviceId = 16;

std::vector<bool> open_devices() {
    std::vector<bool> open(kMaxDeviceId + 1, false);
    for (SDL_AudioDeviceID id = 1; id <= kMaxDeviceId; ++id)
        open[id] = SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED;
    // Asking after an id nobody holds leaves an error message behind; it is not one.
    SDL_ClearError();
    return open;
}
}  // namespace

bool SdlAudio::is_music(const std::string& sound) { return mix::is_music(sound); }

SdlAudio::SdlAudio(std::string asset_dir, Device& device, int channels)
    : asset_dir_(std::move(asset_dir)), device_(device) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        device_.log(std::string("no audio device (") + SDL_GetError() + "); playing silently");
        return;
    }
    const std::vector<bool> before = open_devices();
    // The mix is summed in float at the sounds' own rate, whatever the device takes: SDL
    // converts the finished mix, so no sum is ever clamped before the limiter has it.
    if (Mix_OpenAudioDevice(mix::kRate, AUDIO_F32SYS, mix::kChannels, 1024, nullptr, 0) != 0) {
        device_.log(std::string("no audio device (") + SDL_GetError() + "); playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    find_device(before);
    voices_.resize(static_cast<size_t>(Mix_AllocateChannels(channels)));
    Mix_SetPostMix(&SdlAudio::finish_mix, this);
}

void SdlAudio::finish_mix(void* self, Uint8* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    const std::size_t frames = static_cast<std::size_t>(bytes) / (sizeof(float) * mix::kChannels);
    audio->limiter_.process(reinterpret_cast<float*>(stream), frames);
}

void SdlAudio::find_device(const std::vector<bool>& open_before) {
    // The mixer does not say which device it opened: it is the one that was not open before.
    const std::vector<bool> now = open_devices();
    for (SDL_AudioDeviceID id = 1; id <= kMaxDeviceId; ++id) {
        if (now[id] && !open_before[id]) {
            device_id_ = id;
            return;
        }
    }
    device_.log(
        "the mixer's audio device is not among SDL's open devices; in the background the "
        "sounds pause but the device keeps running");
}

bool SdlAudio::device_paused() const {
    return device_id_ != 0 && SDL_GetAudioDeviceStatus(device_id_) == SDL_AUDIO_PAUSED;
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    // A device still held from the background would never let its thread finish closing.
    unsuspend();
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [name, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    for (auto& [name, m] : musics_)
        if (m) Mix_FreeMusic(m);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudio::path_of(const std::string& sound) const {
    return asset_dir_ + "/sounds/" + sound + ".ogg";
}

Mix_Chunk* SdlAudio::chunk(const std::string& sound) {
    auto it = chunks_.find(sound);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    if (!safe_name(sound)) {
        device_.log("sound name '" + sound + "' is not a plain name; not played");
    } else {
        const std::string path = path_of(sound);
        if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) c = Mix_LoadWAV_RW(rw, 1);
        if (!c)
            device_.log("sound " + path + " is missing or unreadable (" + Mix_GetError() +
                        "); it stays silent");
    }
    if (c) {
        // Decoded into the mixer's float format: its level in the mix is set once, here.
        const float gain = mix::gain_of(sound);
        float* s = reinterpret_cast<float*>(c->abuf);
        for (Uint32 i = 0; i < c->alen / sizeof(float); ++i) s[i] *= gain;
    }
    chunks_.emplace(sound, c);
    return c;
}

Mix_Music* SdlAudio::music(const std::string& sound) {
    auto it = musics_.find(sound);
    if (it != musics_.end()) return it->second;
    Mix_Music* m = nullptr;
    const std::string path = path_of(sound);
    if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) m = Mix_LoadMUS_RW(rw, 1);
    if (!m)
        device_.log("music " + path + " is missing or unreadable (" + Mix_GetError() +
                    "); it stays silent");
    musics_.emplace(sound, m);
    return m;
}

bool SdlAudio::busy(int channel) const {
    // Mix_Playing counts paused channels as playing, which is what we want: a paused sound
    // keeps its channel until it is stopped or resumed and finished.
    return Mix_Playing(channel) != 0;
}

int SdlAudio::pick_channel(int priority) {
    int victim = -1;
    for (int ch = 0; ch < static_cast<int>(voices_.size()); ++ch) {
        if (!busy(ch)) return ch;
        const Voice& v = voices_[ch];
        if (victim < 0 || v.priority < voices_[victim].priority ||
            (v.priority == voices_[victim].priority && v.started < voices_[victim].started))
            victim = ch;
    }
    if (victim < 0 || voices_[victim].priority > priority) return -1;
    Mix_HaltChannel(victim);
    return victim;
}

void SdlAudio::play(const std::string& sound, int priority, bool loop) {
    if (!open_) return;
    if (is_music(sound)) {
        Mix_Music* m = music(sound);
        if (!m) return;
        // One music at a time; asking again for the one already playing restarts nothing.
        if (music_playing_ == sound && Mix_PlayingMusic()) return;
        // A song's level is the music volume, in the mixer's 128 steps (the mix's song gains
        // are whole steps).
        Mix_VolumeMusic(static_cast<int>(std::lround(mix::gain_of(sound) * MIX_MAX_VOLUME)));
        if (Mix_PlayMusic(m, loop ? -1 : 1) != 0) {
            device_.log("music " + sound + " could not start (" + std::string(Mix_GetError()) +
                        ")");
            return;
        }
        music_playing_ = sound;
        music_paused_by_game_ = false;
        apply_music_pause();
        return;
    }
    Mix_Chunk* c = chunk(sound);
    if (!c) return;
    const int ch = pick_channel(priority);
    if (ch < 0) return;  // every channel holds a more important sound
    if (Mix_PlayChannel(ch, c, loop ? -1 : 0) < 0) return;
    voices_[ch] = Voice{sound, priority, ++serial_, false};
    apply_pause(ch);
}

void SdlAudio::stop(const std::string& sound) {
    if (!open_) return;
    if (is_music(sound)) {
        if (music_playing_ == sound) {
            Mix_HaltMusic();
            music_playing_.clear();
            music_paused_by_game_ = false;
        }
        return;
    }
    for (int ch = 0; ch < static_cast<int>(voices_.size()); ++ch) {
        if (voices_[ch].sound == sound && busy(ch)) Mix_HaltChannel(ch);
    }
}

void SdlAudio::stop_all() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    music_playing_.clear();
    music_paused_by_game_ = false;
    for (Voice& v : voices_) v.paused_by_game = false;
}

void SdlAudio::apply_pause(int ch) {
    if (suspended_ || voices_[ch].paused_by_game) {
        Mix_Pause(ch);
    } else {
        Mix_Resume(ch);
    }
}

void SdlAudio::apply_music_pause() {
    if (suspended_ || music_paused_by_game_) {
        Mix_PauseMusic();
    } else {
        Mix_ResumeMusic();
    }
}

void SdlAudio::pause_all() {
    if (!open_) return;
    for (int ch = 0; ch < static_cast<int>(voices_.size()); ++ch) {
        if (!busy(ch)) continue;
        voices_[ch].paused_by_game = true;
        apply_pause(ch);
    }
    if (!music_playing_.empty()) {
        music_paused_by_game_ = true;
        apply_music_pause();
    }
}

void SdlAudio::resume_all() {
    if (!open_) return;
    for (int ch = 0; ch < static_cast<int>(voices_.size()); ++ch) {
        voices_[ch].paused_by_game = false;
        if (busy(ch)) apply_pause(ch);
    }
    music_paused_by_game_ = false;
    if (!music_playing_.empty()) apply_music_pause();
}

void SdlAudio::resume(const std::string& sound) {
    if (!open_) return;
    if (is_music(sound)) {
        if (music_playing_ == sound) {
            music_paused_by_game_ = false;
            apply_music_pause();
        }
        return;
    }
    for (int ch = 0; ch < static_cast<int>(voices_.size()); ++ch) {
        if (voices_[ch].sound != sound || !busy(ch)) continue;
        voices_[ch].paused_by_game = false;
        apply_pause(ch);
    }
}

bool SdlAudio::is_playing(const std::string& sound) const {
    if (!open_) return false;
    if (is_music(sound)) return music_playing_ == sound && Mix_PlayingMusic();
    for (int ch = 0; ch < static_cast<int>(voices_.size()); ++ch) {
        if (voices_[ch].sound == sound && busy(ch)) return true;
    }
    return false;
}

void SdlAudio::suspend() {
    if (!open_ || suspended_) return;
    suspended_ = true;
    Mix_Pause(-1);
    Mix_PauseMusic();
    if (device_id_ != 0) {
        SDL_PauseAudioDevice(device_id_, 1);
        // A paused device still wakes to play silence; while its lock is held its thread
        // sleeps on it instead. The lock counts, so this thread's own calls still pass.
        SDL_LockAudioDevice(device_id_);
    }
}

void SdlAudio::unsuspend() {
    if (!open_ || !suspended_) return;
    suspended_ = false;
    if (device_id_ != 0) {
        SDL_UnlockAudioDevice(device_id_);
        SDL_PauseAudioDevice(device_id_, 0);
    }
    for (int ch = 0; ch < static_cast<int>(voices_.size()); ++ch)
        if (busy(ch)) apply_pause(ch);
    if (!music_playing_.empty()) apply_music_pause();
}

}  // namespace eggfall
