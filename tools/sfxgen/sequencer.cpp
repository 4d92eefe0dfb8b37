/*
 * Turns text patterns into notes and renders them into a two-channel loop of fixed length.
 * Song::part gives each token the next step of the grid and calls Song::note, which runs the
 * instrument and adds its buffer to both channels with wrap-around. Song::room works on whatever
 * has been mixed so far, so it belongs after the last part: anything added later stays dry.
 */
#include "sequencer.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace eggfall::sfxgen {

// A bar line is dropped only when it stands alone: "C4 | E4" gives two tokens, but "C4|" stays
// one, which part() rejects.
std::vector<std::string> tokens(const std::string& pattern) {
    std::istringstream in(pattern);
    std::vector<std::string> out;
    std::string t;
    while (in >> t) {
        if (t != "|") out.push_back(t);
    }
    return out;
}

Chord parse_chord(std::string_view name, int base) {
    if (name.empty()) throw std::runtime_error("empty chord name");
    std::string note(1, name[0]);
    std::size_t i = 1;
    if (i < name.size() && (name[i] == '#' || name[i] == 'b')) note += name[i++];
    // The 4 is there because parse_note insists on an octave; the modulo below removes it again.
    int pc = parse_note(note + "4");
    if (pc < 0) throw std::runtime_error("bad chord name: " + std::string(name));
    pc %= 12;
    // Adding 12 before the second modulo keeps the distance positive when pc lies below base: C
    // over base 55 gives -7, then 5, so the root is 60.
    int root = base + ((pc - base) % 12 + 12) % 12;
    std::string_view kind = name.substr(i);
    Chord c{root, {}};
    if (kind.empty()) c.intervals = {0, 4, 7};
    else if (kind == "m") c.intervals = {0, 3, 7};
    else if (kind == "7") c.intervals = {0, 4, 7, 10};
    else if (kind == "m7") c.intervals = {0, 3, 7, 10};
    else if (kind == "maj7") c.intervals = {0, 4, 7, 11};
    else if (kind == "sus4") c.intervals = {0, 5, 7};
    else throw std::runtime_error("bad chord kind: " + std::string(name));
    return c;
}

// mix_ is sized from step_, which the class declares first and so sets first. At 120 bpm and 4
// steps per beat a step is 0.125 s, and two bars of four beats make 4 s.
Song::Song(double bpm, int steps_per_beat, int bars, int beats_per_bar, int rate)
    : step_(60.0 / bpm / steps_per_beat),
      steps_per_beat_(steps_per_beat),
      bars_(bars),
      beats_per_bar_(beats_per_bar),
      rate_(rate),
      mix_(2, Buffer(samples_for(step_ * steps_per_beat * beats_per_bar * bars, rate), 0.0f)) {}

void Song::note(int step, double midi, double steps_long, const Instrument& inst, double gain,
                double pan) {
    double hz = midi > 0 ? note_hz(midi) : 0.0;
    Buffer b = inst(hz, steps_long * step_, 1.0, rate_);
    // The start is rounded from the step count itself, not summed from rounded steps, so no drift
    // builds up along the loop.
    long at = std::lround(step * step_ * rate_);
    // The far side turns down as the note moves away from the middle; the near one keeps its
    // level, so a part in the middle sounds as it did in one channel.
    pan = std::clamp(pan, -1.0, 1.0);
    mix(mix_[0], b, at, static_cast<float>(gain * std::min(1.0, 1.0 - pan)), true);
    mix(mix_[1], b, at, static_cast<float>(gain * std::min(1.0, 1.0 + pan)), true);
}

void Song::part(const std::string& pattern, int bar, const Instrument& inst, double gain,
                int transpose, double pan) {
    std::vector<std::string> ts = tokens(pattern);
    const int first = bar * steps_per_bar();
    auto length_from = [&](std::size_t i) {
        int n = 1;
        while (i + n < ts.size() && ts[i + n] == "-") ++n;
        return n;
    };
    for (std::size_t i = 0; i < ts.size(); ++i) {
        const std::string& t = ts[i];
        if (t == "-" || t == ".") continue;
        int step = first + static_cast<int>(i);
        if (t == "x" || t == "X") {
            note(step, 0, 1, inst, gain * (t == "X" ? 1.0 : 0.55), pan);
            continue;
        }
        int len = length_from(i);
        std::size_t from = 0;
        // The <= lets a trailing '+' through as an empty name, which parse_note refuses, so "C4+"
        // throws. By then C4 is already in the mix.
        while (from <= t.size()) {
            std::size_t plus = t.find('+', from);
            std::string one =
                t.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
            int midi = parse_note(one);
            if (midi < 0) throw std::runtime_error("bad step token: " + t);
            note(step, midi + transpose, len, inst, gain, pan);
            if (plus == std::string::npos) break;
            from = plus + 1;
        }
    }
}

void Song::room(double wet, double damping_hz, const std::vector<double>& taps_seconds) {
    // Soften the echo first so it sits behind the dry sound. Two passes over the loop let
    // the filter settle into its steady state before the pass that counts.
    Channels soft = mix_;
    for (Buffer& b : soft) {
        OnePole lp;
        lp.set(damping_hz, rate_);
        const Buffer dry = b;
        for (int pass = 0; pass < 2; ++pass) {
            for (std::size_t i = 0; i < dry.size(); ++i) b[i] = lp.lowpass(dry[i]);
        }
    }
    // Taps read from soft and not from the growing mix, so no tap echoes another. With wet at 0.3
    // their gains run 0.3, 0.216, 0.156.
    double g = wet;
    for (std::size_t k = 0; k < taps_seconds.size(); ++k) {
        const double d = taps_seconds[k];
        // Taps cross from side to side in turn (the first from the other side).
        const Buffer& to_left = soft[k % 2 == 0 ? 1 : 0];
        const Buffer& to_right = soft[k % 2 == 0 ? 0 : 1];
        mix(mix_[0], to_left, std::lround(d * rate_), static_cast<float>(g), true);
        mix(mix_[1], to_right, std::lround((d * 1.09 + 0.0043) * rate_), static_cast<float>(g),
            true);
        g *= 0.72;
    }
}

}  // namespace eggfall::sfxgen
