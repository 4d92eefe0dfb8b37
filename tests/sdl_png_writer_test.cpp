// The program's own PNG writer, read back by an independent decoder (SDL_image) pixel by pixel:
// flat runs longer than one back-reference, repeated rows, noise that defeats every match, and
// the balance report's picture at its promised size.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/balance_picture.hpp"
#include "app/balance_report.hpp"
#include "app/png_writer.hpp"
#include "platform/random.hpp"
#include "tests/test_support.hpp"

namespace eggfall {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

// The decoder may hand back any pixel format, so the surface is converted to RGB24, the
// three-bytes-per-pixel layout that pixel() indexes. A file that does not load gives a null
// pointer, which callers must test before reading.
SurfacePtr load_rgb(const std::string& path) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return {nullptr, SDL_FreeSurface};
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(raw);
    return {rgb, SDL_FreeSurface};
}

// Rows are stepped by pitch, not by w * 3, because SDL may pad them. The bytes are packed red
// first, so 0x33, 0x66, 0x99 becomes 0x336699, comparable with RgbImage::at. x and y must lie
// inside the surface.
std::uint32_t pixel(const SDL_Surface* s, int x, int y) {
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 3;
    return std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
}

TEST(PngWriter, AnIndependentDecoderReadsBackEveryPixel) {
    struct Case {
        const char* name;
        int w, h;
    };
    for (const Case c : {Case{"wide", 701, 37}, Case{"tall", 3, 300}, Case{"one", 1, 1}}) {
        SCOPED_TRACE(c.name);
        RgbImage img(c.w, c.h, 0x336699);
        Random rng(7);
        // Noise in the top third, stripes in the middle, flat colour at the bottom.
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                // For the 37-row case, rows 0 to 11 are noise, 12 to 23 stripes, and 24 to 36 keep
                // the constructor's fill. Stripes depend on x alone, so their rows repeat exactly.
                // At 1x1 both bounds round down to 0, leaving just the fill.
                if (y < c.h / 3) img.set(x, y, static_cast<std::uint32_t>(rng.next() & 0xffffff));
                else if (y < 2 * c.h / 3) img.set(x, y, (x / 5) % 2 ? 0xffffff : 0x000000);
            }
        testing::TempDir dir;
        std::string error;
        ASSERT_TRUE(write_png(img, dir.file("p.png"), error)) << error;
        const SurfacePtr back = load_rgb(dir.file("p.png"));
        ASSERT_TRUE(back) << IMG_GetError();
        ASSERT_EQ(back->w, c.w);
        ASSERT_EQ(back->h, c.h);
        // Mismatches are summed so that a broken image reports one failure with a count, not one
        // per pixel.
        int wrong = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) wrong += pixel(back.get(), x, y) != img.at(x, y);
        EXPECT_EQ(wrong, 0);
    }
}

TEST(PngWriter, TheBalancePictureDecodesAtItsSize) {
    BalanceConfig c;
    c.first = 29;
    c.last = 31;
    c.plays = 1;
    c.jobs = 2;
    c.players = {{"perfect", 0, 0}, {"human", kHumanReaction, kHumanWrong}};
    const RgbImage img = draw_balance_picture(c, run_balance(c));
    testing::TempDir dir;
    std::string error;
    ASSERT_TRUE(write_png(img, dir.file("balance.png"), error)) << error;
    const SurfacePtr back = load_rgb(dir.file("balance.png"));
    ASSERT_TRUE(back) << IMG_GetError();
    EXPECT_EQ(back->w, kBalancePictureWidth);
    EXPECT_EQ(back->h, kBalancePictureHeight);
    int wrong = 0, inked = 0;
    for (int y = 0; y < back->h; ++y)
        for (int x = 0; x < back->w; ++x) {
            wrong += pixel(back.get(), x, y) != img.at(x, y);
            inked += img.at(x, y) != 0xffffff;
        }
    EXPECT_EQ(wrong, 0);
    // A blank white picture would also survive the round trip, so over a tenth of the source
    // pixels must differ from pure white.
    EXPECT_GT(inked, back->w * back->h / 10) << "the picture has its charts and grids";
}

}  // namespace
}  // namespace eggfall
