/*
 * Shows the level's items on a board while play is held, driven by two alarms set in create: the
 * icons appear after 1 frame, and after 100 the board removes itself and its icons, then unfreezes
 * the world and resumes audio.
 */
#include "meta/start_board.hpp"

#include <string>

#include "core/game.hpp"
#include "data/item_tables.hpp"
#include "meta/board_icon.hpp"
#include "meta/level_start.hpp"
#include "ui/text_settings.hpp"

namespace eggfall {

namespace {
constexpr int kShowFrames = 100;
// Alarm slots: the end of the hold, and the icons one frame after the board.
constexpr int kEnd = 0;
constexpr int kIcons = 1;
constexpr double kStep = 70;
constexpr double kFirstRow = 60;
constexpr double kSecondRow = 140;
}  // namespace

void StartBoard::create(Game& game) {
    set_look("spr_start_board", 0, 0);
    game.ads.hide_banner();
    set_board_items(game);
    alarms[kIcons] = 1;
    alarms[kEnd] = kShowFrames;
}

void StartBoard::alarm(Game& game, int slot) {
    World& w = game.world;
    if (slot == kIcons) {
        const std::vector<int>& items = game.state.board_items;
        for (size_t i = 0; i < items.size() && i < kMaxListKinds; ++i) {
            const int icon = preview_icon(items[i]);
            // A kind without an icon is logged and skipped, but its place stays empty because
            // positions come from i.
            if (icon < 0) {
                game.log("start_board: kind " + std::to_string(items[i]) + " has no icon");
                continue;
            }
            // Three to a row, centred on x: item 4 gets column 1 in the second row, so x - 70 + 70
            // = x and y + 140.
            const double col = static_cast<double>(i % 3);
            const double row = i < 3 ? kFirstRow : kSecondRow;
            const bool first_time = first_board_level(items[i]) == game.state.level;
            w.create<BoardIcon>(x - kStep + kStep * col, y + row)->show_kind(items[i], first_time);
        }
        return;
    }
    if (slot != kEnd) return;
    // The steps after this use only w and game, no members of the destroyed board.
    w.destroy(this);
    w.destroy_all<BoardIcon>();
    w.unfreeze_all();
    game.audio.resume_all();
}

void StartBoard::draw(Game& game, Renderer& r) {
    draw_self(r);
    draw_board_title(game, r, x, y, "In this Level");
}

EGGFALL_REGISTER_KIND(StartBoard);

}  // namespace eggfall
