#include "platform/frame_clock.hpp"

namespace eggfall {

FrameClock::FrameClock(std::uint64_t ticks_per_second)
    : ticks_per_second_(ticks_per_second ? ticks_per_second : 1) {}

void FrameClock::reset(std::uint64_t now) {
    last_ = now;
    owed_ = 0;
    started_ = true;
}

int FrameClock::advance(std::uint64_t now) {
    if (!started_ || now < last_) {
        reset(now);
        return 0;
    }
    // One step is ticks_per_second / 60 ticks; counting in sixtieths of a tick keeps it exact.
    const std::uint64_t step = ticks_per_second_;
    std::uint64_t elapsed = now - last_;
    last_ = now;
    // A stall of more than a second is not owed at all (and cannot overflow the sum).
    if (elapsed > ticks_per_second_) elapsed = ticks_per_second_;
    owed_ += elapsed * kStepsPerSecond;
    int steps = 0;
    while (owed_ >= step && steps < kMaxCatchUp) {
        owed_ -= step;
        ++steps;
    }
    // What the cap left is carried to the next frames, up to a limit; beyond it is a stall.
    const std::uint64_t carried = step * static_cast<std::uint64_t>(kMaxOwed);
    if (owed_ > carried) owed_ = carried + owed_ % step;
    return steps;
}

std::uint64_t FrameClock::ticks_to_next_step() const {
    const std::uint64_t step = ticks_per_second_;
    if (owed_ >= step) return 0;
    // Rounded up, so that a sleep this long finds the step owed.
    return (step - owed_ + kStepsPerSecond - 1) / kStepsPerSecond;
}

}  // namespace eggfall
