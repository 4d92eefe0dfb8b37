#include "ui/level_number.hpp"

#include <string>

#include "core/game.hpp"
#include "ui/text_settings.hpp"

namespace eggfall {

void level_number::create(Game& game) {
    set_look("spr_level_number", 0, -5);
    x = game.state.VIEW_WIDTH / 2;
    y = 15;
}

void level_number::draw(Game& game, Renderer& r) {
    draw_self(r);
    draw_set_colour(game, c_black);
    draw_text(game, r, x, y, std::to_string(game.state.levelpro));
}

EGGFALL_REGISTER_KIND(level_number);

}  // namespace eggfall
