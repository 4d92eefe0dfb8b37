/*
 * Renders single notes, drum hits and bird calls, each into a new one-channel buffer. A voice
 * sizes the buffer for the held time plus its tail, then fills it sample by sample: oscillators or
 * noise, usually through a filter, times an envelope and the velocity. Struck and plucked sounds
 * share partials(), and cluck() is a preset for chicken(). Oscillators and filters live only for
 * one call and noise seeds are fixed or given by the caller, so notes don't influence one another.
 */
#include "voices.hpp"

#include <algorithm>
#include <cmath>

namespace eggfall::sfxgen {

namespace {

Buffer make(double seconds, int rate) { return Buffer(samples_for(seconds, rate), 0.0f); }

// Gentle vibrato that fades in after the note has spoken.
double vibrato(double t, double rate_hz, double depth, double delay) {
    // The fade takes 0.2 s, so with a delay of 0.15 the swing is full at 0.35 s. The result is a
    // factor around 1: a depth of 0.004 moves 440 Hz by at most 1.76 Hz.
    double fade = std::clamp((t - delay) / 0.2, 0.0, 1.0);
    return 1.0 + depth * fade * std::sin(kTau * rate_hz * t);
}

// Sum of decaying sine partials: ratio, amplitude and decay time for each.
struct Partial {
    double ratio, amp, tau;
};

// Each partial rises and decays by its own tau, and from dur on a shared squared fade over release
// seconds is laid over that decay. tail only sets how much buffer follows dur, so it must be at
// least release or the end is cut off.
Buffer partials(double hz, double dur, double vel, int rate, const Partial* ps, int count,
                double attack, double release, double tail) {
    Buffer out = make(dur + tail, rate);
    const double nyq = 0.45 * rate;
    for (int k = 0; k < count; ++k) {
        double f = hz * ps[k].ratio;
        // A partial this close to half the rate would alias, so it is left out and the note just
        // loses some brightness.
        if (f >= nyq) continue;
        double w = kTau * f / rate;
        for (std::size_t i = 0; i < out.size(); ++i) {
            double t = static_cast<double>(i) / rate;
            double env = perc(t, attack, ps[k].tau);
            if (t > dur) {
                double r = (t - dur) / release;
                env *= r >= 1.0 ? 0.0 : (1.0 - r) * (1.0 - r);
            }
            out[i] +=
                static_cast<float>(vel * ps[k].amp * env * std::sin(w * static_cast<double>(i)));
        }
    }
    return out;
}

}  // namespace

// Three sines at one, two and three times the pitch carry the tone, with a little noise filtered
// around the octave for breath. The oscillators get the same moving f, so the harmonics stay in
// tune through scoop and vibrato.
Buffer whistle(double hz, double dur, double vel, int rate) {
    Adsr env{0.012, 0.12, 0.72, 0.07};
    Buffer out = make(env.length(dur), rate);
    Osc s1(Wave::Sine, rate), s2(Wave::Sine, rate), s3(Wave::Sine, rate);
    Osc air(Wave::Noise, rate, 7);
    Svf breath;
    breath.set(hz * 2.0, 3.0, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        // A little scoop up into the note makes it sound sung rather than played.
        double scoop = 1.0 - 0.02 * std::exp(-t / 0.025);
        // The scoop starts 2 % flat, about a third of a semitone, and has mostly gone after 50 ms,
        // well before the vibrato sets in.
        double f = hz * scoop * vibrato(t, 5.5, 0.004, 0.15);
        double v = s1.next(f) + 0.22 * s2.next(2 * f) + 0.07 * s3.next(3 * f);
        v += 0.25 * breath.process(air.next(0)).band;
        out[i] = static_cast<float>(vel * env.at(t, dur) * v);
    }
    return out;
}

Buffer marimba(double hz, double dur, double vel, int rate) {
    static const Partial ps[] = {{1.0, 1.0, 0.32}, {3.99, 0.35, 0.07}, {9.9, 0.08, 0.02}};
    // Very short notes are held for at least 0.05 s, so the fade doesn't swallow the strike.
    return partials(hz, std::max(dur, 0.05), vel, rate, ps, 3, 0.002, 0.12, 0.5);
}

Buffer pluck(double hz, double dur, double vel, int rate) {
    // A string plucked near its end: bright harmonics that die away faster than the root.
    Partial ps[12];
    int n = 0;
    for (int h = 1; h <= 12; ++h) {
        // The sine is the strength of harmonic h for a string plucked at 0.18 of its length.
        // Harmonics with a node near that point almost vanish: for h = 11 the sine is only about
        // 0.06.
        double amp = std::fabs(std::sin(h * kPi * 0.18)) / h;
        // The root decays with 0.45 s and the second harmonic with 0.45 / 1.7, about 0.26 s. The
        // array holds exactly the 12 entries this loop writes, so the two must change together.
        ps[n++] = {static_cast<double>(h), amp, 0.45 / (1.0 + 0.7 * (h - 1))};
    }
    return partials(hz, dur, vel, rate, ps, n, 0.002, 0.06, 0.06);
}

Buffer harp(double hz, double dur, double vel, int rate) {
    Partial ps[8];
    int n = 0;
    for (int h = 1; h <= 8; ++h) {
        // The divisor is 1 for the root, 2.8 for the second harmonic and 38.8 for the eighth, a
        // steeper fall than in pluck() and so a rounder tone.
        double amp = std::fabs(std::sin(h * kPi * 0.3)) / (h * h * 0.6 + 0.4);
        ps[n++] = {static_cast<double>(h), amp, 1.4 / (1.0 + 0.9 * (h - 1))};
    }
    // The long release lets a string ring on for 0.8 s under the notes that follow it.
    return partials(hz, dur, vel, rate, ps, n, 0.004, 0.8, 0.8);
}

Buffer tuba(double hz, double dur, double vel, int rate) {
    Adsr env{0.018, 0.18, 0.6, 0.06};
    Adsr fenv{0.02, 0.12, 0.25, 0.06};
    Buffer out = make(env.length(dur), rate);
    Osc saw(Wave::Saw, rate), sub(Wave::Sine, rate);
    Svf lp;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        // The cutoff opens to 6.5 times the pitch at the end of the attack and settles at 2.75
        // times: for 110 Hz, 715 Hz and then about 302 Hz.
        lp.set(hz * (1.5 + 5.0 * fenv.at(t, dur)), 0.9, rate);
        // The sine goes round the filter, so the fundamental stays firm while the cutoff moves.
        double v = lp.process(saw.next(hz)).low + 0.5 * sub.next(hz);
        out[i] = static_cast<float>(vel * env.at(t, dur) * v);
    }
    return out;
}

Buffer soft_bass(double hz, double dur, double vel, int rate) {
    Adsr env{0.025, 0.7, 0.55, 0.3};
    Buffer out = make(env.length(dur), rate);
    Osc s(Wave::Sine, rate), tri(Wave::Triangle, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        // The triangle starts at -1, but the envelope is 0 on the first sample, so the note opens
        // without a click.
        double v = s.next(hz) + 0.3 * tri.next(hz);
        out[i] = static_cast<float>(vel * env.at(t, dur) * v);
    }
    return out;
}

Buffer pad(double hz, double dur, double vel, int rate) {
    // With a 0.5 s attack, a note held for 0.25 s only gets to half level before its one-second
    // release begins.
    Adsr env{0.5, 0.8, 0.8, 1.0};
    Buffer out = make(env.length(dur), rate);
    Osc a(Wave::Saw, rate), b(Wave::Saw, rate), c(Wave::Saw, rate);
    // Different starting phases keep the jumps of the three saws from landing together at the
    // onset.
    b.set_phase(0.33);
    c.set_phase(0.71);
    Svf lp;
    // The cap takes over above 350 Hz, so high notes don't get brighter with pitch.
    lp.set(std::min(1400.0, hz * 4.0), 0.6, rate);
    // The outer saws sit 7 cents either side of the middle one: around 440 Hz they run at about
    // 441.8 and 438.2 Hz, which gives a slow beating.
    const double up = std::pow(2.0, 7.0 / 1200.0), down = 1.0 / up;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        double v = (a.next(hz) + b.next(hz * up) + c.next(hz * down)) / 3.0;
        out[i] = static_cast<float>(vel * env.at(t, dur) * lp.process(static_cast<float>(v)).low);
    }
    return out;
}

Buffer flute(double hz, double dur, double vel, int rate) {
    Adsr env{0.07, 0.25, 0.85, 0.25};
    Buffer out = make(env.length(dur), rate);
    Osc s1(Wave::Sine, rate), s2(Wave::Sine, rate), s3(Wave::Sine, rate);
    Osc air(Wave::Noise, rate, 11);
    Svf breath;
    // The noise is centred on the note itself, so the breath seems to have its pitch. In whistle()
    // it sits an octave higher.
    breath.set(hz, 4.0, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        double f = hz * vibrato(t, 4.8, 0.005, 0.3);
        double v = s1.next(f) + 0.16 * s2.next(2 * f) + 0.05 * s3.next(3 * f);
        // The breath is loudest while the note speaks.
        double puff = 0.12 + 0.3 * std::exp(-t / 0.06);
        v += puff * breath.process(air.next(0)).band;
        out[i] = static_cast<float>(vel * env.at(t, dur) * v);
    }
    return out;
}

Buffer brass(double hz, double dur, double vel, int rate) {
    Adsr env{0.03, 0.2, 0.8, 0.12};
    Adsr fenv{0.05, 0.3, 0.5, 0.12};
    Buffer out = make(env.length(dur), rate);
    Osc a(Wave::Saw, rate), b(Wave::Saw, rate);
    b.set_phase(0.5);
    Svf lp;
    const double det = std::pow(2.0, 5.0 / 1200.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        double f = hz * vibrato(t, 5.2, 0.005, 0.25);
        // For 220 Hz the cutoff climbs to 1620 Hz at the end of the filter's attack and falls back
        // towards 1070 Hz. The fixed 300 Hz keeps low notes from going dull.
        lp.set(300.0 + hz * (1.0 + 5.0 * fenv.at(t, dur)), 1.1, rate);
        // Both saws follow the same f, so vibrato leaves their 5-cent spread unchanged.
        double v = 0.5 * (a.next(f) + b.next(f * det));
        out[i] = static_cast<float>(vel * env.at(t, dur) * lp.process(static_cast<float>(v)).low);
    }
    return out;
}

Buffer muted_horn(double hz, double dur, double vel, int rate) {
    Adsr env{0.04, 0.2, 0.75, 0.15};
    Buffer out = make(env.length(dur), rate);
    Osc p(Wave::Square, rate);
    Svf bp;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        // The mute opens and closes once per note: "wah".
        double open = std::sin(kPi * std::clamp(t / std::max(dur, 0.05), 0.0, 1.0));
        // Long notes waver and sag a little at the end: a sigh.
        double sigh = std::clamp((dur - 0.3) / 0.3, 0.0, 1.0);
        // The drop begins halfway through the note and reaches 3 % at its end. sigh scales it:
        // nothing up to 0.3 s, half at 0.45 s, all of it from 0.6 s.
        double sag = 1.0 - 0.03 * sigh * std::clamp((t - 0.5 * dur) / (0.5 * dur), 0.0, 1.0);
        double f = hz * sag * vibrato(t, 4.5, 0.011 * sigh, 0.2);
        // The band's centre travels from 350 Hz up to 1450 Hz in mid-note and back, so the filter
        // has to be set again for each sample.
        bp.set(350.0 + 1100.0 * open, 2.0, rate);
        double v = bp.process(p.next(f)).band;
        out[i] = static_cast<float>(vel * env.at(t, dur) * v);
    }
    return out;
}

Buffer bell(double hz, double dur, double vel, int rate) {
    // Two-operator FM: a bright strike that mellows as the index decays.
    double len = dur + 0.6;
    Buffer out = make(len, rate);
    // Carrier and modulator phases are counted in cycles and wrapped at 1, which keeps the sine
    // arguments small on long notes.
    double pc = 0.0, pm = 0.0;
    const double ratio = 3.5;
    // High notes get a gentler strike so their sidebands stay well below half the rate.
    const double bright = std::min(1.0, 0.09 * rate / (hz * ratio * 4.0));
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        // At 44.1 kHz bright is 1 up to about 283 Hz and 0.32 at 880 Hz, where the index starts
        // near 0.79 and settles at 0.08.
        double index = bright * (2.2 * std::exp(-t / 0.08) + 0.25);
        double m = std::sin(kTau * pm) * index;
        double v = std::sin(kTau * pc + m);
        pc += hz / rate;
        pm += hz * ratio / rate;
        pc -= std::floor(pc);
        pm -= std::floor(pm);
        out[i] = static_cast<float>(vel * perc(t, 0.002, 0.22 + 0.3 * dur) * v);
    }
    fade_edges(out, rate, 0.0, 0.02);  // the decay must reach silence, not be cut
    return out;
}

Buffer glock(double hz, double dur, double vel, int rate) {
    static const Partial ps[] = {
        {1.0, 1.0, 0.55}, {2.76, 0.4, 0.2}, {5.4, 0.18, 0.08}, {8.93, 0.08, 0.04}};
    // The upper ratios are not whole numbers, which makes the sound metallic, and their shorter
    // decay times leave the root to ring alone.
    return partials(hz, std::max(dur, 0.05), vel, rate, ps, 4, 0.001, 0.3, 0.6);
}

Buffer chip(double hz, double dur, double vel, int rate) {
    Adsr env{0.003, 0.15, 0.5, 0.08};
    Buffer out = make(env.length(dur), rate);
    Osc sq(Wave::Pulse25, rate);
    Svf lp;
    // The filter passes about five harmonics, and above 1400 Hz the fixed limit cuts in earlier.
    lp.set(std::min(hz * 5.0, 7000.0), 0.7, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        out[i] = static_cast<float>(vel * env.at(t, dur) * lp.process(sq.next(hz)).low);
    }
    return out;
}

// Pitch and length are ignored, so a drum step and a written note sound alike.
Buffer kick(double, double, double vel, int rate) {
    Buffer out = make(0.5, rate);
    double ph = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        double f = 52.0 + 110.0 * std::exp(-t / 0.03);
        // The pitch falls from 162 towards 52 Hz, so phase has to be accumulated; multiplying the
        // current f by t would give the wrong sweep.
        ph += f / rate;
        out[i] = static_cast<float>(vel * perc(t, 0.002, 0.16) * std::sin(kTau * ph));
    }
    fade_edges(out, rate, 0.0, 0.02);  // the decay must reach silence, not be cut
    return out;
}

Buffer clap(double, double, double vel, int rate) {
    Buffer out = make(0.25, rate);
    Osc noise(Wave::Noise, rate, 21);
    Svf bp;
    bp.set(1500.0, 1.0, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        // Three hands a few milliseconds apart, then the room.
        double env = 0.0;
        // perc() is 0 before its start, so the bursts wait for 0, 9 and 18 ms. Taking the maximum
        // rather than the sum keeps overlapping bursts from growing louder.
        for (int k = 0; k < 3; ++k) env = std::max(env, perc(t - 0.009 * k, 0.001, 0.006));
        env = std::max(env, 0.6 * perc(t - 0.02, 0.002, 0.06));
        out[i] = static_cast<float>(vel * env * 2.0 * bp.process(noise.next(0)).band);
    }
    fade_edges(out, rate, 0.0, 0.02);  // the decay must reach silence, not be cut
    return out;
}

Buffer hat(double, double, double vel, int rate) {
    Buffer out = make(0.09, rate);
    Osc noise(Wave::Noise, rate, 33);
    Svf hp;
    // At low sample rates the limit follows the rate: at 16 kHz the cutoff is 6400 Hz instead of
    // 7500.
    hp.set(std::min(7500.0, 0.4 * rate), 0.8, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        out[i] = static_cast<float>(vel * perc(t, 0.001, 0.02) * hp.process(noise.next(0)).high);
    }
    fade_edges(out, rate, 0.0, 0.02);  // the decay must reach silence, not be cut
    return out;
}

Buffer woodblock(double hz, double, double vel, int rate) {
    // Song::part plays x and X with a frequency of 0, so those hits get a default pitch, while
    // written notes keep their own.
    if (hz <= 0.0) hz = 880.0;
    Buffer out = make(0.12, rate);
    Osc a(Wave::Sine, rate), b(Wave::Sine, rate), noise(Wave::Noise, rate, 44);
    Svf bp;
    bp.set(hz * 2.0, 3.0, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        double v = a.next(hz) + 0.4 * b.next(hz * 2.7) * std::exp(-t / 0.01);
        // Two layers share the hit: the tone, with a 28 ms decay, and a noise click that is gone
        // after a few milliseconds.
        v = v * perc(t, 0.0008, 0.028) +
            0.8 * bp.process(noise.next(0)).band * perc(t, 0.0005, 0.004);
        out[i] = static_cast<float>(vel * v);
    }
    fade_edges(out, rate, 0.0, 0.02);  // the decay must reach silence, not be cut
    return out;
}

Buffer shaker(double, double, double vel, int rate) {
    Buffer out = make(0.12, rate);
    Osc noise(Wave::Noise, rate, 55);
    Svf bp, hp;
    bp.set(std::min(6000.0, 0.4 * rate), 1.2, rate);
    // The seeds' rattle: a thin, airy top above the body of the shake.
    hp.set(std::min(11000.0, 0.4 * rate), 0.7, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        // The 20 ms rise is slow for a drum and gives a swish instead of a click.
        double env = t < 0.02 ? t / 0.02 : std::exp(-(t - 0.02) / 0.03);
        // One noise value feeds both filters; a second next() would make body and top two
        // unrelated sounds.
        const float n = noise.next(0);
        out[i] = static_cast<float>(vel * env * (bp.process(n).band + 0.45 * hp.process(n).high));
    }
    fade_edges(out, rate, 0.0, 0.02);  // the decay must reach silence, not be cut
    return out;
}

// Works like a throat: a pulse wave mixed with noise drives three band filters side by side, of
// which the first glides from f1a to f1b during the call. Rasp roughens the source, breath shifts
// it towards noise, and a last lowpass softens the sum. The same seed gives the same noise and the
// same wander.
Buffer chicken(const Call& c, int rate) {
    Buffer out = make(c.dur + c.release, rate);
    Osc src(Wave::Pulse25, rate), noise(Wave::Noise, rate, c.seed);
    // Jitter has its own generator, so the pitch wander doesn't follow the breath noise.
    Rng jitter(c.seed * 977 + 3);
    Svf fa, fb, fc, air;
    OnePole wobble, soften;
    wobble.set(40.0, rate);
    soften.set(5500.0, rate);  // keeps the buzz from turning shrill
    // Lowpassed uniform noise is tiny; this brings the wander back to about unit size.
    const double wander_norm = 1.0 / (0.577 * std::sqrt(kPi * 40.0 / rate));
    fb.set(c.f2, 7.0, rate);
    fc.set(c.f3, 8.0, rate);
    air.set(c.f2, 1.5, rate);
    double sub_phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        // u stops at 1, so during the release pitch and first formant stay where the call ended.
        double u = std::clamp(t / c.dur, 0.0, 1.0);
        double hz = c.pitch ? c.pitch(u) : 500.0;
        // Throat irregularity: slow random pitch wander, stronger when rasping.
        double wander = wander_norm * wobble.lowpass(static_cast<float>(jitter.bipolar()));
        hz *= 1.0 + (0.012 + 0.04 * c.rasp) * wander;
        double v = src.next(hz);
        // Rasp: every other cycle weaker, which adds the subharmonic of a squawk.
        sub_phase += 0.5 * hz / rate;
        sub_phase -= std::floor(sub_phase);
        // The factor swings between 1 and 1 - 0.6 * rasp at half the pitch; a rasp of 0.25 takes
        // the weaker cycles down to 0.85.
        v *= 1.0 - c.rasp * 0.6 * (0.5 + 0.5 * std::sin(kTau * sub_phase));
        double n = noise.next(0);
        v = (1.0 - c.breath) * v + c.breath * n;
        fa.set(c.f1a + (c.f1b - c.f1a) * u, 6.0, rate);
        double y = fa.process(static_cast<float>(v)).band +
                   0.7 * fb.process(static_cast<float>(v)).band +
                   0.35 * fc.process(static_cast<float>(v)).band +
                   0.3 * c.breath * air.process(static_cast<float>(n)).band;
        // Calls sag a little as the breath runs out, then release from where they got to.
        double env = (t < c.attack ? t / c.attack : 1.0) * (1.0 - 0.35 * u);
        if (t > c.dur) {
            double r = (t - c.dur) / c.release;
            env *= r >= 1.0 ? 0.0 : (1.0 - r) * (1.0 - r);
        }
        out[i] = static_cast<float>(c.vel * env * soften.lowpass(static_cast<float>(y)));
    }
    return out;
}

Buffer cluck(double hz, double vel, int rate, std::uint64_t seed) {
    Call c;
    c.dur = 0.065;
    // The pitch falls through the call, for 400 Hz from 432 to 344, and f1 drops along with it. hz
    // is captured by value, so the function doesn't depend on this call's parameter.
    c.pitch = [hz](double u) { return hz * (1.08 - 0.22 * u); };
    c.f1a = 1150;
    c.f1b = 650;
    c.f2 = 1900;
    c.f3 = 3000;
    c.rasp = 0.25;
    c.breath = 0.12;
    c.attack = 0.003;
    c.release = 0.025;
    c.vel = vel;
    c.seed = seed;
    return chicken(c, rate);
}

Buffer peep(double hz, double dur, double vel, int rate) {
    Buffer out = make(dur + 0.015, rate);
    Osc s(Wave::Sine, rate), h(Wave::Sine, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        double u = std::clamp(t / dur, 0.0, 1.0);
        // Up, then down: "pee-ip".
        double f = hz * (0.85 + 0.35 * std::sin(kPi * std::min(1.0, u * 1.4)) - 0.1 * u);
        // The squared half sine is zero at both ends of the note, so no release is needed and the
        // extra 15 ms are practically silent. Meanwhile the pitch goes from 0.85 of hz to about
        // 1.16 and ends at 0.75.
        double env = std::sin(kPi * u);
        env = env * env;
        double v = s.next(f) + 0.12 * h.next(2 * f);
        out[i] = static_cast<float>(vel * env * v);
    }
    return out;
}

}  // namespace eggfall::sfxgen
