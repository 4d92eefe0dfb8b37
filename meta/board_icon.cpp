#include "meta/board_icon.hpp"

#include "core/game.hpp"
#include "data/item_tables.hpp"
#include "platform/text_metrics.hpp"
#include "ui/game_texts.hpp"
#include "ui/text_settings.hpp"

namespace eggfall {

namespace {
// One frame longer than the board, which takes its icons away first.
constexpr int kLifeFrames = 100;
// The icon is 42 pixels square; its name starts 2 pixels under it.
constexpr double kIconHalf = 21;
constexpr double kNameGap = 2;
// The sticker sits over the icon's top right corner.
constexpr double kNewDx = 17, kNewDy = -16;
// The dark brown of the board's frame for names, a warm red for a kind seen first here.
constexpr Colour kNameInk = 0x1f3a5b;
constexpr Colour kNewInk = 0x1c2ab8;
}  // namespace

double board_name_top(double icon_y) {
    return icon_y + kIconHalf + kNameGap + line_height(FontId::gui_label) / 2;
}

void BoardIcon::create(Game&) {
    set_look("spr_board_icon", 0, -10);
    alarms[1] = kLifeFrames;
}

void BoardIcon::show_kind(int item_kind, bool first_time) {
    kind = item_kind;
    is_new = first_time;
    image_index = preview_icon(item_kind);
}

void BoardIcon::alarm(Game& game, int slot) {
    if (slot == 1) game.world.destroy(this);
}

void BoardIcon::draw(Game& game, Renderer& r) {
    draw_self(r);
    if (is_new) {
        static const Sprite* const tag = sprite_named("spr_board_new");
        if (tag->drawable()) r.draw_sprite(*tag, 0, x + kNewDx, y + kNewDy, 1, 1, 0, 1);
    }
    const ItemName name = item_name(kind);
    // The names are the icons' own: the shared settings are left as the board's title found them.
    OwnTextStyle own(game);
    draw_set_font(game, FontId::gui_label);
    draw_set_halign(game, HAlign::center);
    draw_set_valign(game, VAlign::middle);
    draw_set_colour(game, is_new ? kNewInk : kNameInk);
    const double top = board_name_top(y);
    draw_text(game, r, x, top, name.first);
    if (*name.second) draw_text(game, r, x, top + kBoardNameStep, name.second);
}

void BoardIcon::fields(FieldVisitor& v) {
    v.field("kind", kind);
    v.field("is_new", is_new);
}

EGGFALL_REGISTER_KIND(BoardIcon);

}  // namespace eggfall
