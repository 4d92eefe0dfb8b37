#include "meta/unlock_board.hpp"

#include "core/game.hpp"
#include "meta/level_block.hpp"
#include "meta/unlock_picture.hpp"
#include "meta/unlock_tables.hpp"
#include "ui/game_texts.hpp"
#include "ui/text_settings.hpp"

namespace eggfall {

namespace {
// How far below the board's middle the item's picture stands.
constexpr double kPictureBelow = 4;
}  // namespace

namespace {
// Whether a card of this picture, at (x, y), has an edge across a row of the page's level
// blocks: a block is either wholly in front of the card's face or wholly clear of it.
bool cuts_a_row(Game& game, const Sprite& card, double y) {
    const double top = y - card.yorigin, bottom = top + card.height;
    bool cut = false;
    game.world.each<LevelBlock>([&](LevelBlock& b) {
        const auto box = World::picture_box(b);
        if (!box) return;
        const bool across_top = box->top < top && box->bottom > top;
        const bool across_bottom = box->top < bottom && box->bottom > bottom;
        cut = cut || across_top || across_bottom;
    });
    return cut;
}
}  // namespace

void UnlockBoard::create(Game& game) {
    // The full card, or in views whose rows of blocks it would cut through, the short one
    // that fits between them.
    set_look("spr_unlock_board", 0, -10);
    static const Sprite* const short_card = sprite_named("spr_unlock_board_short");
    if (cuts_a_row(game, *sprite, y) && !cuts_a_row(game, *short_card, y)) sprite = short_card;
    // Cleared at once, so the next frame's check creates no second board.
    game.state.unlock_due = false;
    // The fanfare ignores the sound switch: the announcement is the reward for the win.
    game.audio.play(game.cosmetic_rng.below(2) == 0 ? "sparkle" : "shimmer", 10, false);
    // The picture sits inside the board, between the heading and the item's name.
    game.world.create<UnlockPicture>(x, y + kPictureBelow);
    // Named as the level start board names it, so a player learns one name for each kind.
    name_ = item_name_line(unlock_item_kind(unlock_picture_of_level(game.state.level)));
    alarms[0] = kUnlockFrames;
}

void UnlockBoard::alarm(Game& game, int slot) {
    if (slot == 0) game.world.destroy(this);
}

void UnlockBoard::draw(Game& game, Renderer& r) {
    // The page waits behind a veil (its buttons, drawn in front, stay bright and usable).
    static const Sprite* const veil = sprite_named("spr_dim_veil");
    if (veil->drawable()) {
        r.draw_sprite(*veil, 0, 0, 0, game.state.VIEW_WIDTH / veil->width,
                      game.state.VIEW_HEIGHT / veil->height, 0, 1);
    }
    draw_self(r);
    // The heading clears the bunting in the card's top corners.
    draw_board_title(game, r, x, y - 62, "New item unlocked!", FontId::gui_map);
    draw_board_title(game, r, x, y + kPictureBelow + 52, name_);
}

EGGFALL_REGISTER_KIND(UnlockBoard);

}  // namespace eggfall
