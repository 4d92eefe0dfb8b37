#include "play/targetdone.hpp"

#include "core/game.hpp"

namespace eggfall {

void targetdone(Game&) {}
void finish_win(Game&) {}
void finish_fail(Game&) {}

}  // namespace eggfall
