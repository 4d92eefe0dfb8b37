// A tiny step sequencer for the music loops. A part is a pattern of whitespace-separated
// steps on a fixed grid:
//   C5, F#4, Bb3   a note (several joined by '+' sound together: C4+E4+G4)
//   x / X          a drum hit, soft / accented (the instrument ignores the pitch)
//   -              hold the previous note one more step
//   .              rest
//   |              bar line, ignored (for the reader)
// Everything is mixed into the loop's two channels with wrap-around, so notes that ring past
// the end of the loop sound again at its start and the loop joins without a seam. A part sits
// somewhere between left (-1) and right (+1); 0 is the middle, as loud on both sides.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "voices.hpp"

namespace eggfall::sfxgen {

struct Chord {
    int root = 60;               // MIDI number of the root
    std::vector<int> intervals;  // semitones above the root, root included (0)
};

// "C", "F#m", "Bb", "G7", "Am" -> chord with the root in the octave starting at `base`.
Chord parse_chord(std::string_view name, int base);

class Song {
public:
    Song(double bpm, int steps_per_beat, int bars, int beats_per_bar, int rate);

    int rate() const { return rate_; }
    int steps_per_bar() const { return steps_per_beat_ * beats_per_bar_; }
    int bars() const { return bars_; }
    double step_seconds() const { return step_; }

    // Plays `pattern` from bar `bar` (0-based), shifted by `transpose` semitones, at `pan`.
    // Throws std::runtime_error on a bad token.
    void part(const std::string& pattern, int bar, const Instrument& inst, double gain,
              int transpose = 0, double pan = 0.0);
    // One note at step `step` (counted from the start of the loop).
    void note(int step, double midi, double steps_long, const Instrument& inst, double gain,
              double pan = 0.0);

    // The loop so far: left, then right.
    const Channels& channels() const { return mix_; }

    // Adds a wrapped, softened multi-tap echo of the loop onto itself. Each side echoes the
    // other, the right a little later than the left, which gives the room its width.
    void room(double wet, double damping_hz, const std::vector<double>& taps_seconds);

private:
    double step_;
    int steps_per_beat_, bars_, beats_per_bar_, rate_;
    Channels mix_;
};

// Splits a pattern into its step tokens (bar lines dropped).
std::vector<std::string> tokens(const std::string& pattern);

}  // namespace eggfall::sfxgen
