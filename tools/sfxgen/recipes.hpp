// The list of every sound the game uses and how each is made. The recipe functions live in
// recipes_effects.cpp (short effects and calls) and recipes_music.cpp (the two loops).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "synth.hpp"

namespace eggfall::sfxgen {

enum class Kind {
    Effect,      // one-shot: faded edges, peak at -4 dBFS
    LoopEffect,  // looping effect: no fades (it is rendered wrap-around), peak at -4 dBFS
    Music,       // looping stereo music: no fades, peak at -1 dBFS
};

struct Recipe {
    std::string file;  // name of the WAV file written
    int rate;          // samples per second
    Kind kind;
    std::function<Channels(int rate)> make;  // one channel, or left and right
};

const std::vector<Recipe>& recipes();

// Makes the sound and applies its kind's finishing (fades, level).
Channels render(const Recipe& r);

// Effects.
Buffer make_click(int rate);
Buffer make_win_jingle(int rate);
Buffer make_fail_jingle(int rate);
Buffer make_chicken_run(int rate);
Buffer make_look_out(int rate);
Buffer make_lets_go(int rate);
Buffer make_chick_cheep(int rate);
Buffer make_hen_cackle(int rate);
Buffer make_sparkle_rise(int rate);   // 5
Buffer make_shimmer_gliss(int rate);  // 6
Buffer make_whoosh(int rate);         // 8
Buffer make_marimba_hop(int rate);    // 11
Buffer make_bubble_pop(int rate);     // 12
Buffer make_glock_ding(int rate);     // 15
Buffer make_strum(int rate);          // 17
Buffer make_chip_coin(int rate);      // 18

// Music, in stereo.
Channels make_play_song(int rate);
Channels make_map_song(int rate);

}  // namespace eggfall::sfxgen
