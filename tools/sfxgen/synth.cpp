/*
 * Supplies the signal primitives from which the voices and the sequencer are built. Oscillators,
 * filters and the noise source carry state and advance once per sample, while the envelopes are
 * plain functions of time. Filters take their coefficients from set(), which leaves their memory
 * alone, so a cutoff may move between samples. The buffer helpers then add, measure, scale and
 * fade finished sounds in place.
 */
#include "synth.hpp"

#include <algorithm>
#include <cmath>

namespace eggfall::sfxgen {

std::uint64_t Rng::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// The shift keeps the top 53 bits, as many as a double holds exactly; divided by 2^53, the largest
// result stays just under 1.
double Rng::uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

double note_hz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

double db_to_gain(double db) { return std::pow(10.0, db / 20.0); }

int parse_note(std::string_view s) {
    static constexpr int kSteps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (s.size() < 2) return -1;
    char letter = s[0];
    if (letter >= 'a' && letter <= 'g') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'G') return -1;
    int semis = kSteps[letter - 'A'];
    std::size_t i = 1;
    if (s[i] == '#') {
        ++semis;
        ++i;
    } else if (s[i] == 'b') {
        --semis;
        ++i;
    }
    if (i >= s.size()) return -1;
    int octave = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return -1;
        octave = octave * 10 + (s[i] - '0');
    }
    // "Bb3" gives 11 - 1 = 10 and (3 + 1) * 12 + 10 = 58. Even "Cb0" gives 11, so -1 can't be
    // mistaken for a note.
    return (octave + 1) * 12 + semis;
}

namespace {
// Smooths the jump of a naive saw or pulse over the sample in which it happens.
double poly_blep(double t, double dt) {
    // t is the phase since the jump and dt the phase step per sample. The correction runs from -1
    // to 0 just after the jump and from 0 to 1 just before it. A dt of 0 misses both branches, so
    // nothing divides by it.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
}  // namespace

float Osc::next(double hz) {
    // Below 0.5 the zones before and after a jump can't overlap, and a single subtraction is
    // enough to wrap the phase.
    double dt = std::clamp(hz / rate_, 0.0, 0.49);
    double p = phase_;
    double v = 0.0;
    switch (wave_) {
        case Wave::Sine:
            v = std::sin(kTau * p);
            break;
        case Wave::Triangle:
            v = 1.0 - 4.0 * std::fabs(p - 0.5);
            break;
        case Wave::Saw:
            v = 2.0 * p - 1.0 - poly_blep(p, dt);
            break;
        case Wave::Square:
        case Wave::Pulse25: {
            double duty = wave_ == Wave::Square ? 0.5 : 0.25;
            v = p < duty ? 1.0 : -1.0;
            v += poly_blep(p, dt);
            // q is the phase since the falling edge, which gets the opposite correction to the
            // rising edge at p = 0.
            double q = p - duty;
            if (q < 0.0) q += 1.0;
            v -= poly_blep(q, dt);
            if (wave_ == Wave::Pulse25) v += 0.5;  // remove the pulse's DC offset
            break;
        }
        case Wave::Noise:
            v = rng_.bipolar();
            break;
    }
    phase_ += dt;
    if (phase_ >= 1.0) phase_ -= 1.0;
    return static_cast<float>(v);
}

double Adsr::held(double t) const {
    if (t < attack) return attack > 0.0 ? t / attack : 1.0;
    t -= attack;
    if (decay <= 0.0) return sustain;
    // Reaches ~sustain after `decay` seconds.
    return sustain + (1.0 - sustain) * std::exp(-4.6 * t / decay);
}

double Adsr::at(double t, double gate) const {
    if (t < 0.0) return 0.0;
    if (t < gate) return held(t);
    // Release starts from the level reached, not from sustain: a note let go halfway through its
    // attack fades from 0.5.
    double level = held(gate);
    double r = t - gate;
    if (release <= 0.0 || r >= release) return 0.0;
    double x = 1.0 - r / release;
    return level * x * x;
}

double perc(double t, double attack, double tau) {
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

void OnePole::set(double hz, int rate) { a_ = std::exp(-kTau * hz / rate); }

float OnePole::lowpass(float x) {
    y_ = (1.0 - a_) * x + a_ * y_;
    return static_cast<float>(y_);
}

void Svf::set(double hz, double q, int rate) {
    // At half the sample rate the tangent would run off to infinity, so the cutoff stops short of
    // it.
    hz = std::clamp(hz, 10.0, 0.45 * rate);
    double g = std::tan(kPi * hz / rate);
    k_ = 1.0 / std::max(q, 0.05);
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

Svf::Out Svf::process(float x) {
    double v3 = x - ic2_;
    double v1 = a1_ * ic1_ + a2_ * v3;
    double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    // The outputs satisfy low + k * band + high = x. At the cutoff low and high cancel, which
    // leaves band = x / k, so a q of 4 boosts it fourfold.
    return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(x - k_ * v1 - v2)};
}

std::size_t samples_for(double seconds, int rate) {
    return static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * rate));
}

void mix(Buffer& dst, const Buffer& src, long offset, float gain, bool wrap) {
    const long n = static_cast<long>(dst.size());
    if (n == 0) return;
    for (std::size_t i = 0; i < src.size(); ++i) {
        long j = offset + static_cast<long>(i);
        if (wrap) {
            j %= n;
            // In C++ % keeps the sign, so a negative position needs lifting: with n = 1000, -10
            // becomes 990, while 1015 has already become 15.
            if (j < 0) j += n;
        } else if (j < 0 || j >= n) {
            continue;
        }
        dst[static_cast<std::size_t>(j)] += gain * src[i];
    }
}

double peak(const Buffer& b) {
    double p = 0.0;
    for (float x : b) p = std::max(p, static_cast<double>(std::fabs(x)));
    return p;
}

double rms(const Buffer& b) {
    if (b.empty()) return 0.0;
    double s = 0.0;
    for (float x : b) s += static_cast<double>(x) * x;
    return std::sqrt(s / static_cast<double>(b.size()));
}

void scale(Buffer& b, double gain) {
    for (float& x : b) x = static_cast<float>(x * gain);
}

void normalise_peak(Buffer& b, double dbfs) {
    double p = peak(b);
    if (p > 0.0) scale(b, db_to_gain(dbfs) / p);
}

double peak(const Channels& c) {
    double p = 0.0;
    for (const Buffer& b : c) p = std::max(p, peak(b));
    return p;
}

void normalise_peak(Channels& c, double dbfs) {
    double p = peak(c);
    if (p <= 0.0) return;
    for (Buffer& b : c) scale(b, db_to_gain(dbfs) / p);
}

void fade_edges(Buffer& b, int rate, double in_seconds, double out_seconds) {
    std::size_t n = b.size();
    std::size_t fin = std::min(n, samples_for(in_seconds, rate));
    std::size_t fout = std::min(n, samples_for(out_seconds, rate));
    // x starts at 0, so the outermost sample becomes exactly zero. Where a short buffer makes the
    // two fades overlap, both apply.
    for (std::size_t i = 0; i < fin; ++i) {
        double x = static_cast<double>(i) / static_cast<double>(fin);
        b[i] = static_cast<float>(b[i] * x * x);
    }
    for (std::size_t i = 0; i < fout; ++i) {
        double x = static_cast<double>(i) / static_cast<double>(fout);
        b[n - 1 - i] = static_cast<float>(b[n - 1 - i] * x * x);
    }
}

}  // namespace eggfall::sfxgen
