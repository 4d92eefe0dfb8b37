#pragma once
// How long the timed shelf objects last, in frames.

namespace eggfall {

inline constexpr int kBrokenShelfFrames = 300;
inline constexpr int kWallFrames = 300;
// A wall shows steadily this long, then blinks until it goes.
inline constexpr int kWallSteadyFrames = 250;
inline constexpr int kCloudFrames = 300;
// A thing about to go flips its visibility this often.
inline constexpr int kGoingBlinkFrames = 3;

}  // namespace eggfall
