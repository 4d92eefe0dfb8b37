// The unlock pictures share one style: every symbol stays inside its round badge. Checked on
// the built sheet, pixel by pixel: nothing is drawn outside the badge's disc.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/sprite.hpp"

namespace eggfall {
namespace {

TEST(UnlockArt, EverySymbolStaysInsideItsBadge) {
    const Sprite* s = sprite_named("spr_unlock_picture");
    ASSERT_NE(s, nullptr);
    const std::string path =
        std::string(EGGFALL_ASSET_DIR_FOR_TESTS) + "/sprites/spr_unlock_picture.png";
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* px = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(px, nullptr);
    ASSERT_EQ(px->w, s->width * s->frames);
    // The badge is drawn on a 40-pixel grid scaled to the frame: its rim a disc of radius
    // 18.6 (and half its 1.5 outline) about (20, 19.5), its drop shadow one of 19 about
    // (20, 20.6). A pixel's worth is allowed for smoothing.
    const double k = s->width / 40.0;
    auto in_badge = [&](double x, double y) {
        return std::hypot(x - 20 * k, y - 19.5 * k) <= (18.6 + 0.75) * k + 1 ||
               std::hypot(x - 20 * k, y - 20.6 * k) <= 19 * k + 1;
    };
    for (int f = 0; f < s->frames; ++f) {
        int outside = 0;
        for (int y = 0; y < s->height; ++y)
            for (int x = 0; x < s->width; ++x) {
                if (in_badge(x + 0.5, y + 0.5)) continue;
                const Uint8 a = static_cast<const Uint8*>(
                    px->pixels)[y * px->pitch + (f * s->width + x) * 4 + 3];
                outside += a > 24;
            }
        EXPECT_EQ(outside, 0) << "frame " << f << " draws outside its badge";
    }
    SDL_FreeSurface(px);
}

}  // namespace
}  // namespace eggfall
