#pragma once
// The spacing between two eggs of one burst, taken from the roll speed.

namespace eggfall {

class Game;

// Sets burst_spacing from roll_speed: 1 -> 20, 1.5 -> 15, 2 -> 10, 3 -> 7, 4 -> 5 frames.
// A speed without a row (2.5, 3.5) keeps the spacing an earlier speed gave.
void set_burst_spacing(Game& game);

}  // namespace eggfall
