#include "meta/board_icon.hpp"

#include "core/game.hpp"

namespace eggfall {

namespace {
// One frame longer than the board, which takes its icons away first.
constexpr int kLifeFrames = 100;
}  // namespace

void BoardIcon::create(Game&) {
    set_look("spr_board_icon", 0, -10);
    alarms[1] = kLifeFrames;
}

void BoardIcon::alarm(Game& game, int slot) {
    if (slot == 1) game.world.destroy(this);
}

EGGFALL_REGISTER_KIND(BoardIcon);

}  // namespace eggfall
