#pragma once
// The outcome check of a level, run once per frame while play is not frozen.

namespace eggfall {

class Game;

void check_outcome(Game& game);
// The win and fail screens; only the outcome check shows them.
void finish_win(Game& game);
void finish_fail(Game& game);

}  // namespace eggfall
