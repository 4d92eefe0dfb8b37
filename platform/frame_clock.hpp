#pragma once
// Fixed steps from measured time: the game runs 60 steps per second whatever the screen's
// refresh rate. A late frame runs a few steps at most, and the rest of what it owes is carried
// to the next frames (up to a limit), so a screen that draws 20 frames a second or more keeps
// the game in real time even when single frames come late; a stall (a resume, a window drag, a
// debugger) is dropped rather than replayed, so play never races or spirals.

#include <cstdint>

namespace eggfall {

class FrameClock {
public:
    static constexpr int kStepsPerSecond = 60;
    // Steps one frame may run: 3 a frame keep 20 frames a second in real time, one more pays
    // back what late frames left owing.
    static constexpr int kMaxCatchUp = 4;
    // Steps still owed after a frame's run that are carried to the next frames; anything
    // beyond is a stall and is dropped.
    static constexpr int kMaxOwed = 12;

    // ticks_per_second: the resolution of the counter the caller reads (e.g. SDL's).
    explicit FrameClock(std::uint64_t ticks_per_second);

    // Starts measuring from `now`, forgetting any time owed (start, resume from background).
    void reset(std::uint64_t now);
    // How many steps to run for the time since the last call.
    int advance(std::uint64_t now);
    // Ticks from the last call of advance (or reset) until the next step is owed: how long a
    // loop with nothing else to do may sleep.
    std::uint64_t ticks_to_next_step() const;

private:
    std::uint64_t ticks_per_second_;
    std::uint64_t last_ = 0;
    bool started_ = false;
    // Owed time in units of 1 / (ticks_per_second * 60), so steps are exact integers.
    std::uint64_t owed_ = 0;
};

}  // namespace eggfall
