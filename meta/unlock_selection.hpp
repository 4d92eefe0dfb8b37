#pragma once
// Item unlocks announced after milestone wins.

namespace eggfall {

class Game;

// Called on a win while level still holds the level just won: raises `unblock` when that
// level is a milestone.
void unblock_selection(Game& game);

}  // namespace eggfall
