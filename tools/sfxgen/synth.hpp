// The synthesiser's building blocks: a seeded noise source, band-limited oscillators,
// envelopes, filters and buffer helpers. Everything is deterministic for a given seed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace eggfall::sfxgen {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTau = 2.0 * kPi;

using Buffer = std::vector<float>;
// A sound's channels, all of one length: one for the effects, left and right for the music.
using Channels = std::vector<Buffer>;

// splitmix64: tiny, fast and identical on every platform (std distributions are not).
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    double uniform();  // [0, 1)
    double bipolar() { return 2.0 * uniform() - 1.0; }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

private:
    std::uint64_t state_;
};

double note_hz(double midi);            // 69 = A4 = 440 Hz
int parse_note(std::string_view name);  // "C4", "F#5", "Bb3" -> MIDI number, -1 if not a note
double db_to_gain(double db);

enum class Wave { Sine, Triangle, Saw, Square, Pulse25, Noise };

// Phase-continuous oscillator; saw and pulse use polyBLEP so high notes do not alias.
class Osc {
public:
    explicit Osc(Wave wave, int rate, std::uint64_t seed = 1)
        : wave_(wave), rate_(rate), rng_(seed) {}
    float next(double hz);
    void set_phase(double cycles) { phase_ = cycles; }

private:
    Wave wave_;
    double rate_;
    double phase_ = 0.0;
    Rng rng_;
};

// Attack / decay / sustain / release, with exponential-looking decay and release.
struct Adsr {
    double attack = 0.01;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.1;
    // Level at time t of a note held for `gate` seconds.
    double at(double t, double gate) const;
    double length(double gate) const { return gate + release; }

private:
    double held(double t) const;
};

// Percussive shape: linear attack, then exponential fall with time constant `tau`.
double perc(double t, double attack, double tau);

class OnePole {
public:
    void set(double hz, int rate);
    float lowpass(float x);
    float highpass(float x) { return x - lowpass(x); }

private:
    double a_ = 0.0;
    double y_ = 0.0;
};

// Resonant state-variable filter (trapezoidal form: stable even when swept quickly).
class Svf {
public:
    struct Out {
        float low, band, high;
    };
    void set(double hz, double q, int rate);
    Out process(float x);

private:
    double k_ = 1.0, a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
    double ic1_ = 0.0, ic2_ = 0.0;
};

std::size_t samples_for(double seconds, int rate);

// Adds `src` into `dst` from sample `offset`; with `wrap`, what runs past the end comes
// back in at the start, which is how loops are made seamless.
void mix(Buffer& dst, const Buffer& src, long offset, float gain, bool wrap);

double peak(const Buffer& b);
double rms(const Buffer& b);
void scale(Buffer& b, double gain);
void normalise_peak(Buffer& b, double dbfs);
// The same for all the channels of a sound at once, so their balance stays.
double peak(const Channels& c);
void normalise_peak(Channels& c, double dbfs);
void fade_edges(Buffer& b, int rate, double in_seconds, double out_seconds);

}  // namespace eggfall::sfxgen
