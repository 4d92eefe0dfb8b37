#pragma once
// Item unlocks announced after milestone wins.

namespace eggfall {

class Game;

// Called on a win while level still holds the level just won: raises `unlock_due` when that
// level is a milestone.
void note_unlock(Game& game);

}  // namespace eggfall
