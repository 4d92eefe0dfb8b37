#include "meta/start_list.hpp"

#include "core/game.hpp"
#include "data/special_tables.hpp"
#include "meta/start_list_board.hpp"
#include "ui/bg_level.hpp"

namespace eggfall {

namespace {
// The clock loads its time in the first frame; play is held from the second.
constexpr int kHoldAfter = 2;
}  // namespace

void start_list::create(Game&) { alarms[0] = kHoldAfter; }

void start_list::alarm(Game& game, int slot) {
    if (slot != 0) return;
    World& w = game.world;
    w.freeze_all_except(this);
    w.unfreeze_kind<bg_level>();
    w.create<start_list_board>(game.state.VIEW_WIDTH / 2, game.state.VIEW_HEIGHT / 2);
    // Every effect is held; the level music plays on under the board.
    game.audio.pause_all();
    if (game.state.nomusic == 0) game.audio.resume("levelsong");
}

void start_list_scr(Game& game) {
    const std::span<const int> list = preview_list(game.state.levelpro);
    if (list.empty()) return;
    game.state.startitems.assign(list.begin(), list.end());
}

EGGFALL_REGISTER_KIND(start_list);

}  // namespace eggfall
