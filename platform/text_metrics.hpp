#pragma once
// How big a text is when a backend draws it: the game's one font (DejaVu Sans Bold) at the
// view size of its FontId, measured from the font's own advance widths, so the game can lay
// out a text and a test can check where it lies without loading the font.

#include <string_view>

#include "platform/api.hpp"

namespace eggfall {

// The width of the text's line in view pixels at `size` (a font's view size).
double text_width(std::string_view utf8, double size);
inline double text_width(std::string_view utf8, FontId font) {
    return text_width(utf8, font_view_size(font));
}
// The height of a line of text at `size`: the font's ascent and descent.
double line_height(double size);
inline double line_height(FontId font) { return line_height(font_view_size(font)); }

// The view rectangle a line of text covers, drawn at (x, y) with the style's alignment.
struct TextBox {
    double left = 0, top = 0, right = 0, bottom = 0;
};
TextBox text_box(double x, double y, std::string_view utf8, const TextStyle& style);

}  // namespace eggfall
