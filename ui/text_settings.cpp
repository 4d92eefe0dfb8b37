/*
 * Keeps one text style in game.text, which the setters change field by field and draw_text passes
 * to the renderer. Titles restore that style afterwards, while captions leave their own behind.
 */
#include "ui/text_settings.hpp"

#include "core/game.hpp"

namespace eggfall {

void draw_set_colour(Game& game, Colour colour) { game.text.colour = colour; }
void draw_set_font(Game& game, FontId font) { game.text.font = font; }
void draw_set_halign(Game& game, HAlign align) { game.text.halign = align; }
void draw_set_valign(Game& game, VAlign align) { game.text.valign = align; }

// kept_ is a full copy of the style, put back by the destructor, so nested guards unwind in the
// right order. The Game must outlive the guard.
OwnTextStyle::OwnTextStyle(Game& game) : game_(game), kept_(game.text) {}
OwnTextStyle::~OwnTextStyle() { game_.text = kept_; }

void draw_text(Game& game, Renderer& r, double x, double y, const std::string& text) {
    r.draw_text(x, y, text, game.text);
}

void draw_board_title(Game& game, Renderer& r, double x, double y, const std::string& text,
                      FontId font) {
    OwnTextStyle own(game);
    draw_set_font(game, font);
    draw_set_colour(game, c_black);
    draw_set_halign(game, HAlign::center);
    draw_set_valign(game, VAlign::middle);
    draw_text(game, r, x, y, text);
}

void draw_caption(Game& game, Renderer& r, double x, double y, const std::string& text) {
    draw_set_font(game, FontId::gui);
    draw_set_halign(game, HAlign::center);
    draw_set_valign(game, VAlign::middle);
    // The shadow in the dark brown of the pictures' outlines.
    draw_set_colour(game, 0x1f3a5b);
    // The shadow is drawn first, 2 right and 2 down, so the white letters land on top of it.
    draw_text(game, r, x + 2, y + 2, text);
    draw_set_colour(game, c_white);
    draw_text(game, r, x, y, text);
}

}  // namespace eggfall
