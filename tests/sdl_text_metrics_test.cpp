// The font's widths as the game measures them (platform/text_metrics, a table made from the
// font) agree with the font as the window draws it, at the sizes the game draws at on a small
// and on a large screen: a layout that fits by the table fits on the screen.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/text_metrics.hpp"

namespace eggfall {
namespace {

TEST(TextMetrics, TheTableMeasuresTextAsTheWindowsFontDraws) {
    if (!TTF_WasInit()) {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    }
    const std::string path =
        std::string(EGGFALL_ASSET_DIR_FOR_TESTS) + "/fonts/DejaVuSans-Bold.ttf";
    std::string every;
    for (char c = ' '; c <= '~'; ++c) every += c;
    const std::string texts[] = {"In this Level",   "Extra baskets", "Mixed speeds",
                                 "Tap here",        "Press Q",       "NEW",
                                 "Caught 120 eggs", "+35 coins",     every};
    for (const FontId font : {FontId::gui, FontId::gui_small, FontId::gui_map})
        // The 800x480 window draws the view at 0.94 of its size, a 2400x1080 one at 2.25.
        for (const double scale : {0.9375, 1.0, 2.25}) {
            const int px = static_cast<int>(std::lround(font_view_size(font) * scale));
            TTF_Font* f = TTF_OpenFont(path.c_str(), px);
            ASSERT_NE(f, nullptr) << TTF_GetError();
            for (const std::string& t : texts) {
                int w = 0, h = 0;
                ASSERT_EQ(TTF_SizeUTF8(f, t.c_str(), &w, &h), 0);
                const double drawn = w / scale;
                const double measured = text_width(t, px / scale);
                // Hinting rounds each glyph to whole pixels; within a pixel and a half a glyph.
                EXPECT_NEAR(measured, drawn, 1.5 + 0.03 * drawn)
                    << "\"" << t << "\" at " << px << " px";
                EXPECT_NEAR(line_height(px / scale), h / scale, 1.5) << px << " px";
            }
            TTF_CloseFont(f);
        }
}

}  // namespace
}  // namespace eggfall
