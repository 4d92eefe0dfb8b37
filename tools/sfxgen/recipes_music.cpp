// Recipes for the two music loops. Melodies are step patterns (see sequencer.hpp); bass,
// chords and drums follow the chord of each bar. Both are stereo: bass, kick and lead near the
// middle, the accompaniment a little to either side, and a room that echoes across.
#include <string>
#include <vector>

#include "recipes.hpp"
#include "sequencer.hpp"
#include "voices.hpp"

namespace eggfall::sfxgen {

namespace {

std::string repeat(const std::string& bar, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += bar + " | ";
    return s;
}

}  // namespace

Channels make_play_song(int rate) {
    // Bouncy farmyard two-step in C, 140 beats a minute, 32 bars: A A B A.
    Song song(140.0, 2, 32, 4, rate);
    const std::string a =
        "G4 C5 E5 C5 G5 - E5 C5 | A5 - F5 A5 C6 - A5 F5 | G5 - D5 G5 B5 A5 G5 F5 | E5 - C5 - C5 . "
        ". . | "
        "G4 C5 E5 C5 G5 - E5 C5 | A5 - C6 A5 F5 - A5 C6 | D6 C6 B5 A5 G5 - F5 D5 | C5 - E5 - C5 . "
        ". . |";
    const std::string b =
        "E5 - - A5 - - C6 - | C6 - A5 - F5 - A5 - | G5 - - - E5 - G5 - | D5 - - - - - . . | "
        "E5 - A5 - C6 - E6 - | D6 - C6 - A5 - F5 - | G5 - B5 - D6 - B5 - | G5 F5 D5 B4 G4 . . . |";
    const std::vector<std::string> chords_a = {"C", "F", "G", "C", "C", "F", "G", "C"};
    const std::vector<std::string> chords_b = {"Am", "F", "C", "G", "Am", "F", "G", "G7"};

    // Lead: whistle, then marimba, whistle for the middle part, both together at the end.
    song.part(a, 0, whistle, 0.42, 0, -0.1);
    song.part(a, 8, marimba, 0.6, 0, 0.25);
    song.part(a, 8, whistle, 0.12, -12, -0.3);
    song.part(b, 16, whistle, 0.42, 0, -0.1);
    song.part(a, 24, whistle, 0.36, 0, -0.2);
    song.part(a, 24, marimba, 0.3, 0, 0.3);

    const int spb = song.steps_per_bar();
    for (int bar = 0; bar < 32; ++bar) {
        bool in_b = bar >= 16 && bar < 24;
        const std::string& name = in_b ? chords_b[bar - 16] : chords_a[bar % 8];
        Chord bass = parse_chord(name, 41);
        Chord stab = parse_chord(name, 55);
        int s0 = bar * spb;
        if (in_b) {
            // Walking up the chord in the middle part.
            const int walk[] = {0, stab.intervals[1], 7, stab.intervals[1]};
            for (int q = 0; q < 4; ++q) song.note(s0 + 2 * q, bass.root + walk[q], 1.5, tuba, 0.42);
        } else {
            song.note(s0, bass.root, 2, tuba, 0.45);          // oom
            song.note(s0 + 4, bass.root - 5, 2, tuba, 0.42);  // pah
        }
        for (int iv : stab.intervals) {
            song.note(s0 + 2, stab.root + iv, 1, pluck, 0.13, 0.35);
            song.note(s0 + 6, stab.root + iv, 1, pluck, 0.13, 0.35);
            song.note(s0 + 7, stab.root + iv, 0.6, pluck, 0.06, 0.45);
        }
        // Drums; the last bar of each four has a woodblock pick-up instead of the hats.
        bool fill = bar % 4 == 3;
        song.part(in_b ? "X . . . X . . x" : "X . . . X . . .", bar, kick, 0.55);
        song.part(". . X . . . X .", bar, clap, 0.2, 0, -0.15);
        if (fill) {
            song.part(
                "x X x X . E6 A5 A5", bar,
                [](double hz, double d, double v, int r) {
                    return hz > 0 ? woodblock(hz, d, v, r) : hat(hz, d, v, r);
                },
                0.14, 0, -0.35);
        } else {
            song.part("x X x X x X x X", bar, hat, 0.1, 0, 0.3);
        }
    }
    song.room(0.16, 3000.0, {0.031, 0.047, 0.067, 0.089, 0.113});
    return song.channels();
}

Channels make_map_song(int rate) {
    // Calm, warm tune in F for the map, 80 beats a minute, 16 bars: flute over harp and pad.
    Song song(80.0, 2, 16, 4, rate);
    const std::string melody =
        "F5 - - - E5 - C5 - | D5 - - - - - A4 - | Bb4 - D5 - F5 - - - | E5 - - - - - . . | "
        "F5 - - - A5 - G5 - | E5 - - - C5 - - - | D5 - - - F5 - E5 D5 | C5 - - - - - . . | "
        "A5 - - - F5 - D5 - | F5 - - - D5 - Bb4 - | C5 - - - F5 - A5 - | G5 - - - - - . . | "
        "A5 - - - Bb5 - A5 - | F5 - - - D5 - F5 - | E5 - - - G5 - E5 - | F5 - - - - - - . |";
    const std::vector<std::string> chords = {"F",  "Dm", "Bb", "C", "F",  "Am", "Bb", "C",
                                             "Dm", "Bb", "F",  "C", "Dm", "Bb", "C",  "F"};
    song.part(melody, 0, flute, 0.34, 0, -0.1);

    const int spb = song.steps_per_bar();
    for (int bar = 0; bar < 16; ++bar) {
        Chord c = parse_chord(chords[bar], 53);
        Chord low = parse_chord(chords[bar], 41);
        int s0 = bar * spb;
        // The pad's chord tones spread from side to side; the harp runs up on the right.
        for (std::size_t k = 0; k < c.intervals.size(); ++k)
            song.note(s0, c.root + c.intervals[k], spb, pad, 0.1, k % 2 == 0 ? -0.3 : 0.3);
        const int tones[] = {
            c.root,      c.root + c.intervals[1],      c.root + c.intervals[2],
            c.root + 12, c.root + 12 + c.intervals[1], c.root + 12 + c.intervals[2]};
        const int order[] = {0, 2, 3, 4, 5, 4, 3, 2};
        for (int k = 0; k < 8; ++k)
            song.note(s0 + k, tones[order[k]], 1, harp, k == 0 ? 0.17 : 0.12, 0.3);
        song.note(s0, low.root, 6, soft_bass, 0.38);
        song.note(s0 + 6, low.root + 7, 2, soft_bass, 0.3);
    }
    song.part(repeat(". x . x . x . x", 16), 0, shaker, 0.05, 0, -0.35);
    song.room(0.24, 2500.0, {0.043, 0.071, 0.097, 0.131, 0.173, 0.229, 0.293});
    return song.channels();
}

}  // namespace eggfall::sfxgen
