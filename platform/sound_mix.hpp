#pragma once
// The game's mix, the same on every backend: how loud each sound plays, the master gain, and
// the limiter that guards the output. The desktop mixer runs the output stage on its final
// mix, the page hands the same gains and settings to its audio graph, and the sound tests mix
// the built files offline through this very stage.
//
// Every sound file peaks near full scale (the songs at -1 dBFS, the effects at -4); its gain
// here sets how loud it is heard. The levels are matched by loudness (see
// tools/sfxgen/README.md): the two songs and the two jingles alike, the effects alike among
// themselves and above the songs, and the unlock fanfare (sparkle or shimmer, which plays over
// the map's song) clearly on top. The gains leave room for the busiest moment play has, so
// the limiter only ever catches the rare pile-up.

#include <array>
#include <cstddef>
#include <string_view>

namespace eggfall::mix {

// What every backend plays at: the sound files' own rate, in stereo.
inline constexpr int kRate = 44100;
inline constexpr int kChannels = 2;

// The two songs, played one at a time and looping; every other sound is an effect.
bool is_music(std::string_view sound);

// The gain a sound plays at (1: as its file is). A name the table does not know plays at
// the effects' common level.
float gain_of(std::string_view sound);
bool has_level(std::string_view sound);

// Everything summed is turned down by this (-2 dB) before the limiter: with it the busiest
// moment play makes stays below the limiter's ceiling.
inline constexpr float kMasterGain = 0.7943282f;

// The limiter: nothing leaves it above the ceiling. It looks this far ahead, so it turns
// down smoothly before a peak instead of clipping it, and comes back up over the release.
inline constexpr double kCeilingDb = -1.0;
inline constexpr double kLookaheadSeconds = 0.002;
inline constexpr double kReleaseSeconds = 0.12;

float ceiling_gain();  // the ceiling as a linear value

// The page has no look-ahead limiter of ours; its audio graph ends in a soft clip instead:
// untouched below this knee, bending smoothly up to the ceiling above it.
inline constexpr double kSoftClipKneeDb = -3.0;

// A look-ahead peak limiter for interleaved stereo at kRate. Its gain is the lowest any
// sample within the look-ahead needs, eased down over the look-ahead and back up over the
// release, so the output never passes the ceiling and never steps. The output is late by
// latency() frames. It never allocates after construction: it runs on the audio thread.
class Limiter {
public:
    static constexpr std::size_t kLookahead =
        static_cast<std::size_t>(kLookaheadSeconds * kRate + 0.5);

    Limiter();
    // Master gain, limiting and the ceiling, in place.
    void process(float* interleaved, std::size_t frames);
    void reset();
    std::size_t latency() const { return kLookahead; }
    // The lowest gain applied since the last reset (1: the limiter never acted).
    float lowest_gain() const { return lowest_; }

private:
    static constexpr std::size_t kWindow = kLookahead + 1;
    // The delayed input, the needed gains of the window and their running minimum (a
    // monotonic queue), and the eased gains that are averaged over the window.
    std::array<float, 2 * kLookahead> delay_{};
    std::array<float, kWindow> eased_{};
    std::array<float, kWindow> min_value_{};
    std::array<std::size_t, kWindow> min_index_{};
    std::size_t min_head_ = 0, min_count_ = 0;
    std::size_t n_ = 0;  // frames seen
    double eased_sum_ = 0;
    float release_ = 0;  // the gain still to recover that is recovered each frame
    float held_ = 1;     // the eased gain of the last frame
    float lowest_ = 1;
};

}  // namespace eggfall::mix
