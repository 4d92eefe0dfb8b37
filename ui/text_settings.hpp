#pragma once
// The shared text settings: colour, font and both alignments stay as the last text set them,
// and a text that sets none inherits them.

#include <string>

#include "platform/api.hpp"

namespace eggfall {

class Game;

void draw_set_colour(Game& game, Colour colour);
void draw_set_font(Game& game, FontId font);
void draw_set_halign(Game& game, HAlign align);
void draw_set_valign(Game& game, VAlign align);
// Draws with the shared settings as they stand.
void draw_text(Game& game, Renderer& r, double x, double y, const std::string& text);
// Draws texts of its own without changing the shared settings: what it sets lasts until it
// goes, so a text after it in the drawing order still inherits what came before.
class OwnTextStyle {
public:
    explicit OwnTextStyle(Game& game);
    ~OwnTextStyle();
    OwnTextStyle(const OwnTextStyle&) = delete;
    OwnTextStyle& operator=(const OwnTextStyle&) = delete;

private:
    Game& game_;
    TextStyle kept_;
};

// A board's title (the exit dialog's question, the level start board's heading, the unlock
// card's): black, centred, in the large font (or the one given) whatever the text before it
// set, so a board reads the same however play's texts were drawn before it. The shared
// settings are left as they were.
void draw_board_title(Game& game, Renderer& r, double x, double y, const std::string& text,
                      FontId font = FontId::gui);

// A screen's caption: large white letters on a soft dark shadow, centred on (x, y). It sets
// the shared settings as a text of its own would.
void draw_caption(Game& game, Renderer& r, double x, double y, const std::string& text);

}  // namespace eggfall
