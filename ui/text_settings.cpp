#include "ui/text_settings.hpp"

#include "core/game.hpp"

namespace eggfall {

void draw_set_colour(Game& game, Colour colour) { game.text.colour = colour; }
void draw_set_font(Game& game, FontId font) { game.text.font = font; }
void draw_set_halign(Game& game, HAlign align) { game.text.halign = align; }
void draw_set_valign(Game& game, VAlign align) { game.text.valign = align; }

void draw_text(Game& game, Renderer& r, double x, double y, const std::string& text) {
    r.draw_text(x, y, text, game.text);
}

}  // namespace eggfall
