#include "ui/level_number.hpp"

#include <string>

#include "core/game.hpp"
#include "data/level_numbers.hpp"
#include "ui/text_settings.hpp"

namespace eggfall {

void LevelNumber::create(Game& game) {
    set_look("spr_level_number", 0, -5);
    x = game.state.VIEW_WIDTH / 2;
    y = 15;
}

void LevelNumber::draw(Game& game, Renderer& r) {
    draw_self(r);
    draw_set_colour(game, c_black);
    if (game.state.level > kLastPlayableLevel) {
        // Past the last level there is no number to show: every level is done. The smaller
        // font fits the words on the plate; the shared font is left as it was.
        const TextStyle kept = game.text;
        draw_set_font(game, FontId::gui_small);
        draw_text(game, r, x, y, "All done!");
        game.text.font = kept.font;
        return;
    }
    // The map font, so the number fits the plate's height; the shared font stays as it was.
    const FontId kept = game.text.font;
    draw_set_font(game, FontId::gui_map);
    draw_text(game, r, x, y, std::to_string(game.state.level));
    game.text.font = kept;
}

EGGFALL_REGISTER_KIND(LevelNumber);

}  // namespace eggfall
