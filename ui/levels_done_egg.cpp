#include "ui/levels_done_egg.hpp"

#include <algorithm>
#include <string>

#include "core/game.hpp"
#include "data/level_numbers.hpp"
#include "ui/text_settings.hpp"

namespace eggfall {

namespace {
// The map's hearts reach this far in (five 28 pixels apart from 44, 14 either side), and the
// egg is 20 pixels either side of its position.
constexpr double kHeartsRight = 44 + 4 * 28 + 14;
constexpr double kEggHalf = 20;
}  // namespace

int levels_done(int level) { return std::clamp(level - 1, 0, kLastPlayableLevel); }

void LevelsDoneEgg::create(Game& game) {
    set_look("spr_levels_done_egg", 0, -5);
    // A quarter across, or just clear of the hearts in narrow views.
    x = std::max(game.state.VIEW_WIDTH / 4, kHeartsRight + 4 + kEggHalf);
    y = 30;
}

void LevelsDoneEgg::draw(Game& game, Renderer& r) {
    draw_self(r);
    const TextStyle kept = game.text;
    draw_set_font(game, FontId::gui_small);
    draw_set_halign(game, HAlign::center);
    draw_set_valign(game, VAlign::middle);
    const std::string n = std::to_string(levels_done(game.state.level));
    // Dark brown, the pictures' outline colour, reads on the pale shell.
    draw_set_colour(game, 0x1f3a5b);
    draw_text(game, r, x, y + 4, n);
    game.text = kept;
}

EGGFALL_REGISTER_KIND(LevelsDoneEgg);

}  // namespace eggfall
