// Instruments, drums and the chicken voice. Each renders one note or call into a fresh
// buffer that starts at the note's onset and includes its release tail.
#pragma once

#include <cstdint>
#include <functional>

#include "synth.hpp"

namespace eggfall::sfxgen {

// hz: pitch (ignored by drums), dur: how long the note is held, vel: 0..1 loudness.
using Instrument = std::function<Buffer(double hz, double dur, double vel, int rate)>;

// Melodic instruments.
Buffer whistle(double hz, double dur, double vel, int rate);     // ocarina-like lead
Buffer marimba(double hz, double dur, double vel, int rate);     // wooden bar, bouncy
Buffer pluck(double hz, double dur, double vel, int rate);       // banjo-ish string, short
Buffer harp(double hz, double dur, double vel, int rate);        // soft string, long ring
Buffer tuba(double hz, double dur, double vel, int rate);        // warm oom-pah bass
Buffer soft_bass(double hz, double dur, double vel, int rate);   // round, calm bass
Buffer pad(double hz, double dur, double vel, int rate);         // slow, warm chord pad
Buffer flute(double hz, double dur, double vel, int rate);       // breathy calm lead
Buffer brass(double hz, double dur, double vel, int rate);       // fanfare horn
Buffer muted_horn(double hz, double dur, double vel, int rate);  // soft "wah" for the sad phrase
Buffer bell(double hz, double dur, double vel, int rate);        // glassy FM bell
Buffer glock(double hz, double dur, double vel, int rate);       // bright metal bar
Buffer chip(double hz, double dur, double vel, int rate);        // rounded square blip

// Drums from noise and swept sines.
Buffer kick(double hz, double dur, double vel, int rate);
Buffer clap(double hz, double dur, double vel, int rate);
Buffer hat(double hz, double dur, double vel, int rate);
Buffer woodblock(double hz, double dur, double vel, int rate);
Buffer shaker(double hz, double dur, double vel, int rate);

// One syllable of a chicken: a buzzy pitched source through three moving formants, with
// subharmonic rasp for squawks.
struct Call {
    double dur = 0.1;
    std::function<double(double u)> pitch;  // Hz over u = 0..1 of the syllable
    double f1a = 900, f1b = 900;            // first formant, start and end
    double f2 = 1700, f3 = 2800;
    double rasp = 0.0;     // 0..1: subharmonic roughness
    double breath = 0.05;  // 0..1: noise share
    double attack = 0.005;
    double release = 0.03;
    double vel = 1.0;
    std::uint64_t seed = 1;
};
Buffer chicken(const Call& call, int rate);

// A short hen "bok": preset Call with the given base pitch.
Buffer cluck(double hz, double vel, int rate, std::uint64_t seed);

// A baby chick "peep": a thin whistle that slides up and back.
Buffer peep(double hz, double dur, double vel, int rate);

}  // namespace eggfall::sfxgen
