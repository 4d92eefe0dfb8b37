// Recipes for the short effects and the chicken calls. Times are in seconds from the
// start of the sound; pitches are MIDI numbers or Hz as noted.
#include <algorithm>
#include <cmath>

#include "recipes.hpp"
#include "voices.hpp"

namespace eggfall::sfxgen {

namespace {

Buffer blank(double seconds, int rate) { return Buffer(samples_for(seconds, rate), 0.0f); }

void place(Buffer& out, const Buffer& b, double at, double gain, int rate, bool wrap = false) {
    mix(out, b, std::lround(at * rate), static_cast<float>(gain), wrap);
}

double midi(const char* name) { return note_hz(parse_note(name)); }

// Band-passed noise whose centre follows `centre(u)` and loudness `env(u)`, u = 0..1.
template <class C, class E>
Buffer swept_noise(double seconds, double q, int rate, std::uint64_t seed, C centre, E env) {
    Buffer out = blank(seconds, rate);
    Osc noise(Wave::Noise, rate, seed);
    Svf bp;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double u = static_cast<double>(i) / static_cast<double>(out.size());
        bp.set(centre(u), q, rate);
        out[i] = static_cast<float>(env(u) * bp.process(noise.next(0)).band);
    }
    return out;
}

}  // namespace

Buffer make_click(int rate) {
    // A soft wooden tick: a short falling tone with a tiny noise edge.
    Buffer out = blank(0.06, rate);
    Osc tone(Wave::Sine, rate), noise(Wave::Noise, rate, 101);
    Svf bp;
    bp.set(3200.0, 1.5, rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        double f = 1050.0 + 500.0 * std::exp(-t / 0.004);
        double v = tone.next(f) * perc(t, 0.0008, 0.011) +
                   0.6 * bp.process(noise.next(0)).band * perc(t, 0.0003, 0.002);
        out[i] = static_cast<float>(v);
    }
    return out;
}

Buffer make_win_jingle(int rate) {
    // "Ta-ta-ta taaa, ta-daaa": a rising horn call ending on a bright major chord with bells.
    Buffer out = blank(2.1, rate);
    const double t3 = 0.11;  // triplet step
    place(out, brass(midi("G4"), t3 * 0.8, 0.8, rate), 0.0, 0.5, rate);
    place(out, brass(midi("C5"), t3 * 0.8, 0.8, rate), t3, 0.5, rate);
    place(out, brass(midi("E5"), t3 * 0.8, 0.8, rate), 2 * t3, 0.5, rate);
    place(out, brass(midi("G5"), 0.32, 1.0, rate), 3 * t3, 0.55, rate);
    place(out, brass(midi("E5"), 0.1, 0.8, rate), 3 * t3 + 0.36, 0.45, rate);
    const double chord_at = 3 * t3 + 0.5;
    for (const char* n : {"C5", "E5", "G5", "C6"})
        place(out, brass(midi(n), 1.0, 0.9, rate), chord_at, 0.3, rate);
    place(out, brass(midi("C3"), 1.0, 0.9, rate), chord_at, 0.35, rate);
    int k = 0;
    for (const char* n : {"C6", "E6", "G6", "C7"}) {
        place(out, bell(midi(n), 0.2, 1.0, rate), chord_at + 0.05 + 0.07 * k, 0.13, rate);
        ++k;
    }
    place(out, kick(0, 0, 1.0, rate), chord_at, 0.35, rate);
    return out;
}

Buffer make_fail_jingle(int rate) {
    // "Wah, wah, wah, waaah": four soft muted steps down by semitones, the last one sighing.
    Buffer out = blank(1.6, rate);
    const char* notes[] = {"G4", "F#4", "F4"};
    for (int i = 0; i < 3; ++i)
        place(out, muted_horn(midi(notes[i]), 0.22, 0.9, rate), 0.27 * i, 0.6, rate);
    // The last step is held and wavers as it fades.
    place(out, muted_horn(midi("E4"), 0.62, 0.9, rate), 0.81, 0.6, rate);
    return out;
}

Buffer make_chicken_run(int rate) {
    // One second that loops: twelve quick steps (alternating feet) and one small cluck.
    const double len = 1.0;
    Buffer out = blank(len, rate);
    Rng rng(202);
    for (int s = 0; s < 12; ++s) {
        double at = s * len / 12.0 + rng.range(-0.004, 0.004);
        bool left = s % 2 == 0;
        Buffer step = blank(0.06, rate);
        Osc thump(Wave::Sine, rate), noise(Wave::Noise, rate, 300 + s);
        Svf lp, hp;
        OnePole soften;
        soften.set(7000.0, rate);
        lp.set(left ? 1300.0 : 1600.0, 0.8, rate);
        hp.set(4200.0, 1.0, rate);
        double base = left ? 150.0 : 175.0;
        for (std::size_t i = 0; i < step.size(); ++i) {
            double t = static_cast<double>(i) / rate;
            double n = noise.next(0);
            double v = 0.9 * thump.next(base + 90.0 * std::exp(-t / 0.008)) * perc(t, 0.001, 0.014);
            v += 0.6 * lp.process(static_cast<float>(n)).low * perc(t, 0.0005, 0.01);
            v += 0.25 * hp.process(static_cast<float>(n)).high *
                 perc(t - 0.006, 0.0005, 0.004);  // claws
            step[i] = soften.lowpass(static_cast<float>(v));
        }
        place(out, step, at, left ? 1.0 : 0.85, rate, true);
    }
    place(out, cluck(520.0, 1.0, rate, 17), 0.47, 0.45, rate, true);
    return out;
}

Buffer make_look_out(int rate) {
    // Alarmed "buk-BAAAAK!": a tight warning cluck, then a long raspy squawk that jumps up
    // and falls away.
    Buffer out = blank(0.8, rate);
    place(out, cluck(640.0, 1.0, rate, 31), 0.0, 0.7, rate);
    Call sq;
    sq.dur = 0.5;
    sq.pitch = [](double u) {
        double rise = 760.0 + 520.0 * std::min(1.0, u / 0.12);
        return u < 0.12 ? rise : 1280.0 - 330.0 * (u - 0.12) / 0.88;
    };
    sq.f1a = 1100;
    sq.f1b = 850;
    sq.f2 = 1850;
    sq.f3 = 3100;
    sq.rasp = 0.75;
    sq.breath = 0.15;
    sq.attack = 0.012;
    sq.release = 0.12;
    sq.seed = 32;
    place(out, chicken(sq, rate), 0.14, 1.0, rate);
    return out;
}

Buffer make_lets_go(int rate) {
    // Upbeat "bok bok ba-GAWK!": clucks climbing, and a bright call that lifts at the end.
    Buffer out = blank(0.8, rate);
    place(out, cluck(520.0, 0.9, rate, 41), 0.0, 0.7, rate);
    place(out, cluck(600.0, 0.9, rate, 42), 0.11, 0.75, rate);
    place(out, cluck(690.0, 0.9, rate, 43), 0.22, 0.8, rate);
    Call go;
    go.dur = 0.33;
    go.pitch = [](double u) { return 820.0 + 260.0 * u + 180.0 * std::max(0.0, u - 0.7) / 0.3; };
    go.f1a = 950;
    go.f1b = 1200;
    go.f2 = 2000;
    go.f3 = 3200;
    go.rasp = 0.35;
    go.breath = 0.08;
    go.attack = 0.008;
    go.release = 0.08;
    go.seed = 44;
    place(out, chicken(go, rate), 0.34, 1.0, rate);
    return out;
}

Buffer make_chick_cheep(int rate) {
    // Four tiny peeps running away, each a little higher.
    Buffer out = blank(0.52, rate);
    const double at[] = {0.0, 0.12, 0.23, 0.36};
    const double hz[] = {3300.0, 3500.0, 3400.0, 3750.0};
    const double dur[] = {0.075, 0.065, 0.07, 0.09};
    for (int i = 0; i < 4; ++i)
        place(out, peep(hz[i], dur[i], 1.0, rate), at[i], i == 3 ? 0.9 : 0.75, rate);
    return out;
}

Buffer make_hen_cackle(int rate) {
    // Two or three hens talking over each other: a run of clucks, then a short cackle.
    Buffer out = blank(0.82, rate);
    Rng rng(505);
    double t = 0.0;
    int n = 0;
    while (t < 0.52) {
        double hz = rng.range(430.0, 640.0);
        place(out, cluck(hz, 1.0, rate, 600 + n), t, rng.range(0.55, 0.85), rate);
        t += rng.range(0.05, 0.09);
        ++n;
    }
    Call cackle;
    cackle.dur = 0.2;
    cackle.pitch = [](double u) { return 700.0 + 250.0 * std::sin(kPi * u); };
    cackle.f1a = 1000;
    cackle.f1b = 800;
    cackle.f2 = 1800;
    cackle.f3 = 2900;
    cackle.rasp = 0.5;
    cackle.breath = 0.12;
    cackle.release = 0.07;
    cackle.seed = 77;
    place(out, chicken(cackle, rate), 0.54, 0.9, rate);
    return out;
}

Buffer make_sparkle_rise(int rate) {
    // 5: a quick rising bell arpeggio over an airy lift.
    Buffer out = blank(0.75, rate);
    int k = 0;
    for (const char* n : {"G5", "C6", "E6", "G6", "C7"}) {
        place(out, bell(midi(n), 0.1, 1.0, rate), 0.055 * k, 0.5 - 0.04 * k, rate);
        ++k;
    }
    Buffer air = swept_noise(
        0.45, 2.0, rate, 501, [](double u) { return 1200.0 * std::pow(6.0, u); },
        [](double u) { return std::sin(kPi * u); });
    place(out, air, 0.0, 0.25, rate);
    return out;
}

Buffer make_shimmer_gliss(int rate) {
    // 6: a rounded tone sliding up an octave and a half, then glitter around the top.
    Buffer out = blank(0.65, rate);
    Buffer gl = blank(0.32, rate);
    Osc s(Wave::Sine, rate), o(Wave::Sine, rate), h(Wave::Sine, rate);
    for (std::size_t i = 0; i < gl.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        double u = t / 0.32;
        double f = 520.0 * std::pow(2.0, 1.6 * u);
        double v = 0.6 * s.next(f) + 0.3 * o.next(2 * f) + 0.1 * h.next(3 * f);
        gl[i] = static_cast<float>(v * std::sin(kPi * std::min(1.0, u * 1.15)) *
                                   (0.8 + 0.2 * std::sin(kTau * 18 * t)));
    }
    place(out, gl, 0.0, 0.55, rate);
    const char* top[] = {"D7", "A6", "E7", "B6", "F#7"};
    for (int k = 0; k < 5; ++k)
        place(out, glock(midi(top[k]), 0.05, 1.0, rate), 0.2 + 0.055 * k, 0.22, rate);
    return out;
}

Buffer make_whoosh(int rate) {
    // 8: air swept up and back down, landing on a small bright ting.
    Buffer out = blank(0.6, rate);
    Buffer w = swept_noise(
        0.45, 2.5, rate, 801,
        [](double u) {
            return u < 0.55 ? 350.0 * std::pow(12.0, u / 0.55)
                            : 4200.0 * std::pow(0.45, (u - 0.55) / 0.45);
        },
        [](double u) {
            return u < 0.4 ? std::sin(0.5 * kPi * u / 0.4) : std::pow(1.0 - (u - 0.4) / 0.6, 1.5);
        });
    place(out, w, 0.0, 1.0, rate);
    place(out, bell(midi("G6"), 0.05, 1.0, rate), 0.3, 0.18, rate);
    return out;
}

Buffer make_marimba_hop(int rate) {
    // 11: two wooden notes hopping up a fourth.
    Buffer out = blank(0.55, rate);
    place(out, marimba(midi("G5"), 0.08, 1.0, rate), 0.0, 0.8, rate);
    place(out, marimba(midi("C6"), 0.2, 1.0, rate), 0.085, 1.0, rate);
    return out;
}

Buffer make_bubble_pop(int rate) {
    // 12: two water-drop pops, the second higher.
    Buffer out = blank(0.32, rate);
    auto pop = [rate](double from, double to) {
        Buffer b = blank(0.12, rate);
        Osc s(Wave::Sine, rate);
        for (std::size_t i = 0; i < b.size(); ++i) {
            double t = static_cast<double>(i) / rate;
            double f = from * std::pow(to / from, std::min(1.0, t / 0.045));
            b[i] = static_cast<float>(s.next(f) * perc(t, 0.002, 0.035));
        }
        return b;
    };
    place(out, pop(380.0, 1300.0), 0.0, 0.9, rate);
    place(out, pop(560.0, 1900.0), 0.1, 1.0, rate);
    return out;
}

Buffer make_glock_ding(int rate) {
    // 15: a single high glockenspiel "ding" with its fifth below for warmth.
    Buffer out = blank(0.6, rate);
    place(out, glock(midi("A6"), 0.2, 1.0, rate), 0.0, 1.0, rate);
    place(out, glock(midi("D6"), 0.2, 1.0, rate), 0.0, 0.35, rate);
    return out;
}

Buffer make_strum(int rate) {
    // 17: a quick strum up a major chord on a plucked string.
    Buffer out = blank(0.5, rate);
    int k = 0;
    for (const char* n : {"C5", "E5", "G5", "C6"}) {
        place(out, pluck(midi(n), 0.32 - 0.025 * k, 1.0, rate), 0.028 * k, 0.8, rate);
        ++k;
    }
    return out;
}

Buffer make_chip_coin(int rate) {
    // 18: a rounded two-step blip up a fourth.
    Buffer out = blank(0.38, rate);
    place(out, chip(midi("B5"), 0.06, 1.0, rate), 0.0, 0.8, rate);
    place(out, chip(midi("E6"), 0.18, 1.0, rate), 0.07, 1.0, rate);
    return out;
}

}  // namespace eggfall::sfxgen
