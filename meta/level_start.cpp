#include "meta/level_start.hpp"

#include "core/game.hpp"
#include "data/item_tables.hpp"
#include "meta/start_board.hpp"
#include "ui/play_backdrop.hpp"

namespace eggfall {

namespace {
// The clock loads its time in the first frame; play is held from the second.
constexpr int kHoldAfter = 2;
}  // namespace

void LevelStart::create(Game&) { alarms[0] = kHoldAfter; }

void LevelStart::alarm(Game& game, int slot) {
    if (slot != 0) return;
    World& w = game.world;
    w.freeze_all_except(this);
    w.unfreeze_kind<PlayBackdrop>();
    w.create<StartBoard>(game.state.VIEW_WIDTH / 2, game.state.VIEW_HEIGHT / 2);
    // Every effect is held; the level music plays on under the board.
    game.audio.pause_all();
    if (game.state.music_off == 0) game.audio.resume("play_song");
}

void set_board_items(Game& game) {
    const std::span<const int> list = preview_list(game.state.level);
    if (list.empty()) return;
    game.state.board_items.assign(list.begin(), list.end());
}

EGGFALL_REGISTER_KIND(LevelStart);

}  // namespace eggfall
