#include "meta/unlock_board.hpp"

#include "core/game.hpp"
#include "meta/unlock_picture.hpp"
#include "meta/unlock_tables.hpp"
#include "ui/text_settings.hpp"

namespace eggfall {

namespace {
// How far below the board's middle the item's picture stands.
constexpr double kPictureBelow = 4;
}  // namespace

void UnlockBoard::create(Game& game) {
    set_look("spr_unlock_board", 0, -10);
    // Cleared at once, so the next frame's check creates no second board.
    game.state.unlock_due = false;
    // The fanfare ignores the sound switch: the announcement is the reward for the win.
    game.audio.play(game.cosmetic_rng.below(2) == 0 ? "sparkle" : "shimmer", 10, false);
    // The picture sits inside the board, between the heading and the item's name.
    game.world.create<UnlockPicture>(x, y + kPictureBelow);
    alarms[0] = kUnlockFrames;
}

void UnlockBoard::alarm(Game& game, int slot) {
    if (slot == 0) game.world.destroy(this);
}

void UnlockBoard::draw(Game& game, Renderer& r) {
    draw_self(r);
    draw_set_colour(game, c_black);
    draw_set_halign(game, HAlign::center);
    draw_set_valign(game, VAlign::middle);
    draw_text(game, r, x, y - 62, "New item unlocked!");
    draw_text(game, r, x, y + kPictureBelow + 52,
              unlock_item_name(unlock_picture_of_level(game.state.level)));
}

EGGFALL_REGISTER_KIND(UnlockBoard);

}  // namespace eggfall
