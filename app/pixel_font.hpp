#pragma once
// A tiny built-in 5x7 pixel font for the pictures the program makes itself (the game's own font
// is drawn only by the platform's renderer). Upper-case letters, digits and a few signs;
// lower-case letters are drawn as capitals.

#include <cstdint>
#include <string>

#include "app/png_writer.hpp"

namespace eggfall {

// Each glyph is 5x7 cells of `scale` pixels, one blank column between letters.
inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 7;

// The width in pixels of `text` at `scale`.
int text_width(const std::string& text, int scale);
// Draws `text` with its top left at (x, y); a character the font lacks is drawn as a box.
void draw_text(RgbImage& image, int x, int y, const std::string& text, int scale,
               std::uint32_t rgb);

}  // namespace eggfall
