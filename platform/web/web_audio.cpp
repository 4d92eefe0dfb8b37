/*
 * Plays named sounds through the page's audio object and keeps a record of each voice here: a
 * fixed set of effect channels and one voice for music. play() turns the name into a cached
 * buffer, picks a voice and starts it; whether it still sounds is worked out from the audio clock,
 * the offset and the duration. Pausing stops the page's voice and keeps the position, from which
 * resuming starts it again. Suspending is separate: it stops the whole context and leaves the
 * records alone.
 */
#include "platform/web/web_audio.hpp"

#include <emscripten.h>

#include <cmath>

#include "platform/sound_mix.hpp"

namespace eggfall {

namespace {

// The page (eggfall_page.js) owns the context and the decoded sounds; these reach them.
// clang-format off
EM_JS(int, ef_audio_buffer, (const char* name), { return EggfallPage.audio.bufferId(UTF8ToString(name)); });
EM_JS(double, ef_audio_duration, (int buffer), { return EggfallPage.audio.duration(buffer); });
EM_JS(double, ef_audio_time, (), { return EggfallPage.audio.time(); });
EM_JS(int, ef_audio_unlocked, (), { return EggfallPage.audio.unlocked() ? 1 : 0; });
EM_JS(void, ef_audio_start, (int voice, int buffer, int loop, double offset, double gain),
      { EggfallPage.audio.start(voice, buffer, loop !== 0, offset, gain); });
EM_JS(void, ef_audio_setup, (double master, double ceiling, double knee),
      { EggfallPage.audio.setup(master, ceiling, knee); });
EM_JS(void, ef_audio_stop, (int voice), { EggfallPage.audio.stop(voice); });
// A sound missing from the page is a fault of the build, said as an error on the console.
EM_JS(void, ef_audio_error, (const char* line), { console.error("eggfall: " + UTF8ToString(line)); });
EM_JS(void, ef_audio_suspend, (int suspended), { EggfallPage.audio.suspend(suspended !== 0); });
// clang-format on

bool safe_name(const std::string& s) {
    if (s.empty() || s.size() > 64) return false;
    for (char c : s) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

// The music voice comes after the effect channels, so pick_channel() never gives it away, and
// loops up to and including kMusic cover all voices.
constexpr int kMusic = WebAudio::kChannels;

}  // namespace

bool WebAudio::is_music(const std::string& sound) { return mix::is_music(sound); }

WebAudio::WebAudio(Device& device) : device_(device), voices_(kChannels + 1) {
    // The page works with linear gains, so the knee is converted from dB: -3 dB is about 0.708.
    ef_audio_setup(mix::kMasterGain, mix::ceiling_gain(),
                   std::pow(10.0, mix::kSoftClipKneeDb / 20.0));
}

int WebAudio::buffer_for(const std::string& sound) {
    auto it = buffers_.find(sound);
    if (it != buffers_.end()) return it->second;
    int id = -1;
    if (!safe_name(sound)) {
        device_.log("sound name '" + sound + "' is not a plain name; not played");
    } else {
        id = ef_audio_buffer(sound.c_str());
        if (id < 0) {
            const std::string line =
                "sound " + sound + ".ogg is missing or unreadable; it stays silent";
            ef_audio_error(line.c_str());
        }
    }
    // Failures are kept as -1 too, so a bad name is reported once and stays silent from then on.
    buffers_.emplace(sound, id);
    return id;
}

bool WebAudio::busy(const Voice& v) const {
    if (v.buffer < 0) return false;
    // A paused sound keeps its channel until it is stopped, or resumed and finished.
    if (v.loop || v.paused_by_game) return true;
    // A 3 s sound started from offset 1 at clock 10 is busy until clock 12.
    return v.offset + (ef_audio_time() - v.started_at) < v.duration;
}

void WebAudio::start(int id, Voice& v) {
    v.started_at = ef_audio_time();
    if (!v.paused_by_game) ef_audio_start(id, v.buffer, v.loop ? 1 : 0, v.offset, v.gain);
}

void WebAudio::halt(int id, Voice& v) {
    // A paused voice was already stopped on the page, so only its record is left to clear.
    if (v.buffer >= 0 && !v.paused_by_game) ef_audio_stop(id);
    v = Voice{};
}

void WebAudio::pause_voice(int id, Voice& v) {
    // Pausing twice would count the time since the start a second time.
    if (v.paused_by_game) return;
    double at = v.offset + (ef_audio_time() - v.started_at);
    // A loop's elapsed time runs on past its length: 25 s into a 10 s loop resumes at 5 s. A zero
    // duration has no remainder to take.
    if (v.loop && v.duration > 0) at = std::fmod(at, v.duration);
    v.offset = at;
    v.paused_by_game = true;
    ef_audio_stop(id);
}

void WebAudio::resume_voice(int id, Voice& v) {
    if (!v.paused_by_game) return;
    // Cleared first, because start() does not reach the page while the flag is set.
    v.paused_by_game = false;
    start(id, v);
}

// Gives the first free channel, or else evicts the least important sound, the oldest among equals.
// A newcomer of equal priority wins: with priorities 2, 1, 1 and serials 5, 6, 7, a new 1 replaces
// serial 6, while a new 0 gets -1.
int WebAudio::pick_channel(int priority) {
    int victim = -1;
    for (int ch = 0; ch < kChannels; ++ch) {
        if (!busy(voices_[ch])) {
            // A sound that ran out still fills its record, since nothing clears it at its end.
            halt(ch, voices_[ch]);
            return ch;
        }
        const Voice& v = voices_[ch];
        if (victim < 0 || v.priority < voices_[victim].priority ||
            (v.priority == voices_[victim].priority && v.serial < voices_[victim].serial))
            victim = ch;
    }
    if (victim < 0 || voices_[victim].priority > priority) return -1;
    halt(victim, voices_[victim]);
    return victim;
}

void WebAudio::play(const std::string& sound, int priority, bool loop) {
    const int buffer = buffer_for(sound);
    if (buffer < 0) return;
    if (is_music(sound)) {
        // A paused song counts as busy, so asking for it again leaves it paused.
        Voice& m = voices_[kMusic];
        // One music at a time; asking again for the one already playing restarts nothing.
        if (m.sound == sound && busy(m)) return;
        halt(kMusic, m);
        m = Voice{sound, buffer, priority, ++serial_,          loop, ef_audio_duration(buffer),
                  0,     0,      false,    mix::gain_of(sound)};
        start(kMusic, m);
        return;
    }
    // Effects are dropped while the page's audio is locked; a song is started above regardless.
    if (!ef_audio_unlocked()) return;
    const int ch = pick_channel(priority);
    if (ch < 0) return;  // every channel holds a more important sound
    Voice& v = voices_[ch];
    v = Voice{sound, buffer, priority, ++serial_,          loop, ef_audio_duration(buffer),
              0,     0,      false,    mix::gain_of(sound)};
    start(ch, v);
}

void WebAudio::stop(const std::string& sound) {
    // Several channels may hold the same sound, and each of them is stopped.
    for (int id = 0; id <= kMusic; ++id)
        if (voices_[id].sound == sound && voices_[id].buffer >= 0) halt(id, voices_[id]);
}

void WebAudio::stop_all() {
    for (int id = 0; id <= kMusic; ++id) halt(id, voices_[id]);
}

// Finished sounds must be skipped: the paused flag would make them busy again, holding their
// channels and replaying on resume.
void WebAudio::pause_all() {
    for (int id = 0; id <= kMusic; ++id)
        if (busy(voices_[id])) pause_voice(id, voices_[id]);
}

void WebAudio::resume_all() {
    for (int id = 0; id <= kMusic; ++id)
        if (voices_[id].buffer >= 0) resume_voice(id, voices_[id]);
}

void WebAudio::resume(const std::string& sound) {
    for (int id = 0; id <= kMusic; ++id)
        if (voices_[id].sound == sound && voices_[id].buffer >= 0) resume_voice(id, voices_[id]);
}

// A paused sound counts as playing here, as busy() does.
bool WebAudio::is_playing(const std::string& sound) const {
    for (const Voice& v : voices_)
        if (v.sound == sound && busy(v)) return true;
    return false;
}

// The context itself stops: every sound holds its place, and the context's clock with it.
void WebAudio::suspend() {
    // Calls do not nest: one unsuspend() undoes any number of these.
    if (suspended_) return;
    suspended_ = true;
    ef_audio_suspend(1);
}

void WebAudio::unsuspend() {
    if (!suspended_) return;
    suspended_ = false;
    ef_audio_suspend(0);
}

}  // namespace eggfall
