// The SDL renderer drawn onto a software surface and read back pixel by pixel: frames,
// origins, mirroring, rotation, alpha, the letterbox, texts and what a missing file gives.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/sprite.hpp"
#include "platform/sdl/sdl_renderer.hpp"
#include "tests/test_support.hpp"

namespace eggfall {
namespace {

namespace fs = std::filesystem;

struct Rgb {
    int r, g, b;
};

Sprite make_sprite(const std::string& name, int w, int h, int frames, double ox, double oy) {
    Sprite s;
    s.name = name;
    s.svg = name + ".svg";
    s.width = w;
    s.height = h;
    s.frames = frames;
    s.xorigin = ox;
    s.yorigin = oy;
    return s;
}

// Writes a sheet whose pixel colours come from fn(x, y).
template <class Fn>
void write_sheet(const std::string& path, int w, int h, Fn fn) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgb c = fn(x, y);
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            row[x] = SDL_MapRGBA(s->format, c.r, c.g, c.b, 255);
        }
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

constexpr Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0}, kYellow{255, 255, 0},
    kWhite{255, 255, 255};

// A software renderer over a surface, with an asset folder of test sheets and the real font.
class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(assets.path() + "/sprites");
        fs::create_directories(assets.path() + "/fonts");
        fs::copy_file(std::string(EGGFALL_ASSET_DIR_FOR_TESTS) + "/fonts/DejaVuSans-Bold.ttf",
                      assets.path() + "/fonts/DejaVuSans-Bold.ttf");
        write_sheet(sheet("two_frames"), 40, 10, [](int x, int) { return x < 20 ? kRed : kBlue; });
        write_sheet(sheet("halves"), 20, 10, [](int x, int) { return x < 10 ? kGreen : kYellow; });
        write_sheet(sheet("top_bottom"), 20, 10,
                    [](int, int y) { return y < 5 ? kGreen : kYellow; });
        write_sheet(sheet("white"), 20, 10, [](int, int) { return kWhite; });
        open(100, 100);
    }
    void TearDown() override { close(); }

    std::string sheet(const std::string& name) const {
        return assets.path() + "/sprites/" + name + ".png";
    }
    void open(int w, int h) {
        close();
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdl, nullptr) << SDL_GetError();
        renderer = std::make_unique<SdlRenderer>(sdl, assets.path(), device);
    }
    void close() {
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
        sdl = nullptr;
        surface = nullptr;
    }
    // Draws one frame of a view of the surface's own size (or the given one) with fn.
    template <class Fn>
    void frame(Fn fn, double vw = 0, double vh = 0) {
        renderer->begin_frame(vw > 0 ? vw : surface->w, vh > 0 ? vh : surface->h);
        fn(*renderer);
        renderer->end_frame();
        SDL_RenderFlush(sdl);
    }
    Rgb at(int x, int y) const {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        Uint8 r, g, b;
        SDL_GetRGB(row[x], surface->format, &r, &g, &b);
        return {r, g, b};
    }
    static bool same(Rgb a, Rgb b, int tol = 8) {
        return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol &&
               std::abs(a.b - b.b) <= tol;
    }
    // The bounding box of pixels brighter than `level` (sum of channels).
    SDL_Rect bright_box(int level = 300) const {
        int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x) {
                const Rgb c = at(x, y);
                if (c.r + c.g + c.b > level) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x),
                    y1 = std::max(y1, y);
                }
            }
        return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }

    testing::TempDir assets;
    testing::LogDevice device;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
};

constexpr Rgb kBlack{0, 0, 0};

TEST_F(SdlRendererTest, DrawsTheChosenFrameWithItsOriginOnThePoint) {
    const Sprite s = make_sprite("two_frames", 20, 10, 2, 10, 5);
    struct Case {
        int frame;
        Rgb colour;
    };
    for (const Case c :
         {Case{0, kRed}, Case{1, kBlue}, Case{2, kRed}, Case{3, kBlue}, Case{-1, kBlue}}) {
        SCOPED_TRACE(c.frame);
        frame([&](SdlRenderer& r) { r.draw_sprite(s, c.frame, 50, 50, 1, 1, 0, 1); });
        // 20x10 with the origin at its centre: x 40..59, y 45..54.
        EXPECT_TRUE(same(at(40, 45), c.colour));
        EXPECT_TRUE(same(at(59, 54), c.colour));
        EXPECT_TRUE(same(at(50, 50), c.colour));
        EXPECT_TRUE(same(at(39, 50), kBlack));
        EXPECT_TRUE(same(at(60, 50), kBlack));
        EXPECT_TRUE(same(at(50, 44), kBlack));
        EXPECT_TRUE(same(at(50, 55), kBlack));
    }
}

TEST_F(SdlRendererTest, NegativeScalesMirrorAboutTheOrigin) {
    const Sprite halves = make_sprite("halves", 20, 10, 1, 0, 0);
    frame([&](SdlRenderer& r) { r.draw_sprite(halves, 0, 50, 50, 1, 1, 0, 1); });
    EXPECT_TRUE(same(at(55, 55), kGreen));
    EXPECT_TRUE(same(at(65, 55), kYellow));
    // Mirrored: it now reaches left of the origin, green at the far side.
    frame([&](SdlRenderer& r) { r.draw_sprite(halves, 0, 50, 50, -1, 1, 0, 1); });
    EXPECT_TRUE(same(at(45, 55), kGreen));
    EXPECT_TRUE(same(at(35, 55), kYellow));
    EXPECT_TRUE(same(at(55, 55), kBlack));

    const Sprite tb = make_sprite("top_bottom", 20, 10, 1, 0, 0);
    frame([&](SdlRenderer& r) { r.draw_sprite(tb, 0, 50, 50, 1, -1, 0, 1); });
    EXPECT_TRUE(same(at(55, 48), kGreen));
    EXPECT_TRUE(same(at(55, 42), kYellow));
    EXPECT_TRUE(same(at(55, 55), kBlack));
}

TEST_F(SdlRendererTest, AnglesTurnCounterclockwiseAboutTheOrigin) {
    const Sprite halves = make_sprite("halves", 20, 10, 1, 0, 0);
    // A quarter turn counterclockwise: the sprite's right now points up the screen.
    frame([&](SdlRenderer& r) { r.draw_sprite(halves, 0, 50, 50, 1, 1, 90, 1); });
    EXPECT_TRUE(same(at(55, 45), kGreen));
    EXPECT_TRUE(same(at(55, 35), kYellow));
    EXPECT_TRUE(same(at(65, 55), kBlack));
    EXPECT_TRUE(same(at(55, 55), kBlack));
    // And clockwise for a negative angle: right points down.
    frame([&](SdlRenderer& r) { r.draw_sprite(halves, 0, 50, 50, 1, 1, -90, 1); });
    EXPECT_TRUE(same(at(45, 55), kGreen));
    EXPECT_TRUE(same(at(45, 65), kYellow));
    EXPECT_TRUE(same(at(55, 45), kBlack));
}

TEST_F(SdlRendererTest, ScaleAndAlphaApply) {
    const Sprite white = make_sprite("white", 20, 10, 1, 0, 0);
    frame([&](SdlRenderer& r) { r.draw_sprite(white, 0, 10, 10, 2, 3, 0, 0.5); });
    const SDL_Rect box = bright_box(200);
    EXPECT_EQ(box.x, 10);
    EXPECT_EQ(box.y, 10);
    EXPECT_EQ(box.w, 40);
    EXPECT_EQ(box.h, 30);
    const Rgb half = at(20, 20);
    EXPECT_NEAR(half.r, 128, 6);
    EXPECT_NEAR(half.g, 128, 6);
    frame([&](SdlRenderer& r) { r.draw_sprite(white, 0, 10, 10, 1, 1, 0, 0); });
    EXPECT_TRUE(same(at(15, 15), kBlack));
}

TEST_F(SdlRendererTest, ASheetRasterisedLargerIsDrawnAtTheManifestSize) {
    // Twice the manifest's size, two frames: red then blue.
    write_sheet(sheet("sharp"), 80, 20, [](int x, int) { return x < 40 ? kRed : kBlue; });
    const Sprite s = make_sprite("sharp", 20, 10, 2, 0, 0);
    frame([&](SdlRenderer& r) { r.draw_sprite(s, 1, 30, 30, 1, 1, 0, 1); });
    const SDL_Rect box = bright_box(200);
    EXPECT_EQ(box.w, 20);
    EXPECT_EQ(box.h, 10);
    EXPECT_TRUE(same(at(35, 35), kBlue, 20));
}

// Each output scale draws from the raster made for it: the manifest's size up to 1x, twice it
// up to 2x (1280x720 for a 16:9 view is 1.5x), three times it beyond (2400x1080 is 2.25x);
// a raster that was not built falls back to the next smaller one, with one log line.
TEST_F(SdlRendererTest, PicturesComeFromTheRasterMadeForTheOutputScale) {
    // The three rasters of one picture, told apart by colour.
    write_sheet(sheet("crisp"), 20, 10, [](int, int) { return kRed; });
    write_sheet(assets.path() + "/sprites/crisp@2x.png", 40, 20, [](int, int) { return kGreen; });
    write_sheet(assets.path() + "/sprites/crisp@3x.png", 60, 30, [](int, int) { return kBlue; });
    const Sprite s = make_sprite("crisp", 20, 10, 1, 0, 0);
    struct Case {
        int out;  // the output's side, for a 100 x 100 view
        Rgb seen;
    };
    for (const Case& c : {Case{100, kRed}, Case{150, kGreen}, Case{200, kGreen}, Case{225, kBlue},
                          Case{300, kBlue}, Case{150, kGreen}, Case{100, kRed}}) {
        SCOPED_TRACE(c.out);
        open(c.out, c.out);
        frame([&](SdlRenderer& r) { r.draw_sprite(s, 0, 10, 10, 1, 1, 0, 1); }, 100, 100);
        const double k = c.out / 100.0;
        EXPECT_TRUE(same(at(static_cast<int>(15 * k), static_cast<int>(12 * k)), c.seen));
        // Drawn at the manifest's size whatever the raster.
        EXPECT_TRUE(same(at(static_cast<int>(31 * k), static_cast<int>(12 * k)), kBlack));
    }
    // One renderer follows a change of scale (a window going full screen) with the new raster.
    open(300, 300);
    frame([&](SdlRenderer& r) { r.draw_sprite(s, 0, 10, 10, 1, 1, 0, 1); }, 200, 200);
    EXPECT_TRUE(same(at(20, 18), kGreen)) << "1.5x";
    frame([&](SdlRenderer& r) { r.draw_sprite(s, 0, 10, 10, 1, 1, 0, 1); }, 100, 100);
    EXPECT_TRUE(same(at(40, 36), kBlue)) << "3x";
    EXPECT_EQ(device.count_containing("sharper raster"), 0);

    // Without the 3x raster, the 2x one; without both, the manifest's size and a log line.
    fs::remove(assets.path() + "/sprites/crisp@3x.png");
    open(300, 300);
    frame([&](SdlRenderer& r) { r.draw_sprite(s, 0, 10, 10, 1, 1, 0, 1); }, 100, 100);
    EXPECT_TRUE(same(at(40, 36), kGreen));
    EXPECT_EQ(device.count_containing("sharper raster"), 0);
    fs::remove(assets.path() + "/sprites/crisp@2x.png");
    open(300, 300);
    frame([&](SdlRenderer& r) { r.draw_sprite(s, 0, 10, 10, 1, 1, 0, 1); }, 100, 100);
    EXPECT_TRUE(same(at(40, 36), kRed));
    EXPECT_EQ(device.count_containing("sharper raster"), 1);
}

TEST(SdlRendererScale, TheRasterIsTheSmallestThatIsNotMagnified) {
    EXPECT_EQ(SdlRenderer::raster_scale_for(0.5), 1);
    EXPECT_EQ(SdlRenderer::raster_scale_for(1.0), 1);
    EXPECT_EQ(SdlRenderer::raster_scale_for(1.5), 2);
    EXPECT_EQ(SdlRenderer::raster_scale_for(2.0), 2);
    EXPECT_EQ(SdlRenderer::raster_scale_for(2.25), 3);
    EXPECT_EQ(SdlRenderer::raster_scale_for(4.5), 3);
}

TEST_F(SdlRendererTest, TheViewIsLetterboxedAndClippedToItsRectangle) {
    // A 200x100 view on a 100x100 surface: half scale, bars of 25 above and below.
    const Sprite white = make_sprite("white", 20, 10, 1, 0, 0);
    frame(
        [&](SdlRenderer& r) {
            r.draw_sprite(white, 0, 0, 0, 10, 10, 0, 1);   // the whole view
            r.draw_sprite(white, 0, 0, -40, 10, 1, 0, 1);  // above the view: must not show
        },
        200, 100);
    const Rgb bar{SdlRenderer::kBarColour.r, SdlRenderer::kBarColour.g, SdlRenderer::kBarColour.b};
    EXPECT_TRUE(same(at(50, 10), bar, 0));
    EXPECT_TRUE(same(at(50, 24), bar, 0));
    EXPECT_TRUE(same(at(50, 25), kWhite));
    EXPECT_TRUE(same(at(50, 74), kWhite));
    EXPECT_TRUE(same(at(50, 75), bar, 0));
    EXPECT_DOUBLE_EQ(renderer->letterbox().scale, 0.5);
    EXPECT_DOUBLE_EQ(renderer->letterbox().offset_y, 25);

    // A view taller than the surface's shape gets bars at the sides instead.
    frame([&](SdlRenderer& r) { r.draw_sprite(white, 0, 0, 0, 10, 20, 0, 1); }, 100, 200);
    EXPECT_TRUE(same(at(10, 50), bar, 0));
    EXPECT_TRUE(same(at(50, 50), kWhite));
    EXPECT_TRUE(same(at(90, 50), bar, 0));
}

TEST_F(SdlRendererTest, AMissingOrDamagedSheetIsLoggedOnceAndDrawnAsAStandIn) {
    {
        std::FILE* f = std::fopen(sheet("damaged").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("this is not a picture", f);
        std::fclose(f);
    }
    for (const std::string name : {"nowhere", "damaged"}) {
        SCOPED_TRACE(name);
        const Sprite s = make_sprite(name, 40, 30, 3, 20, 15);
        for (int i = 0; i < 3; ++i)
            frame([&](SdlRenderer& r) { r.draw_sprite(s, 2, 50, 50, 1, 1, 0, 1); });
        EXPECT_EQ(device.count_containing(sheet(name)), 1);
        // The stand-in fills the sprite's place: an outline at its edges, and no further.
        const SDL_Rect box = bright_box(150);
        EXPECT_EQ(box.x, 30);
        EXPECT_EQ(box.y, 35);
        EXPECT_EQ(box.w, 40);
        EXPECT_EQ(box.h, 30);
        const Rgb edge = at(50, 35);
        EXPECT_GT(edge.r, 150);
        EXPECT_LT(edge.g, 100);
        // Its diagonal crosses the middle.
        EXPECT_GT(at(50, 50).r, 150);
    }
}

TEST_F(SdlRendererTest, TextsAreDrawnInTheirColourAndAlignedOnTheirPoint) {
    open(200, 100);
    TextStyle style;
    style.colour = c_red;
    style.font = FontId::gui;
    style.halign = HAlign::center;
    style.valign = VAlign::middle;
    frame([&](SdlRenderer& r) { r.draw_text(100, 50, "888", style); });
    SDL_Rect box = bright_box(150);
    ASSERT_GT(box.w, 10) << "no text was drawn";
    EXPECT_NEAR(box.x + box.w / 2.0, 100, 2);
    EXPECT_NEAR(box.y + box.h / 2.0, 50, 3);
    // Blue-green-red: 255 is red.
    int red = 0, other = 0;
    for (int y = box.y; y < box.y + box.h; ++y)
        for (int x = box.x; x < box.x + box.w; ++x) {
            const Rgb c = at(x, y);
            if (c.r > 200) ++red;
            if (c.g > 60 || c.b > 60) ++other;
        }
    EXPECT_GT(red, 20);
    EXPECT_EQ(other, 0);

    struct Case {
        HAlign h;
        VAlign v;
        const char* what;
    };
    style.colour = c_white;
    for (const Case c : {Case{HAlign::left, VAlign::top, "left top"},
                         Case{HAlign::right, VAlign::bottom, "right bottom"}}) {
        SCOPED_TRACE(c.what);
        style.halign = c.h;
        style.valign = c.v;
        frame([&](SdlRenderer& r) { r.draw_text(100, 50, "88", style); });
        box = bright_box(300);
        ASSERT_GT(box.w, 5);
        if (c.h == HAlign::left) {
            EXPECT_GE(box.x, 100);
            EXPECT_LE(box.x, 104);
        } else {
            EXPECT_LE(box.x + box.w, 101);
            EXPECT_GE(box.x + box.w, 96);
        }
        if (c.v == VAlign::top) {
            EXPECT_GE(box.y, 50);
        } else {
            EXPECT_LE(box.y + box.h, 51);
        }
    }
}

TEST_F(SdlRendererTest, TextsFollowTheOutputScaleAndFontSize) {
    TextStyle style;
    style.colour = c_white;
    style.halign = HAlign::center;
    style.valign = VAlign::middle;
    auto height_of = [&](FontId font, double view_w) {
        style.font = font;
        frame([&](SdlRenderer& r) { r.draw_text(view_w / 2, view_w / 2, "8", style); }, view_w,
              view_w);
        return bright_box(300).h;
    };
    const int gui = height_of(FontId::gui, 100);
    const int small = height_of(FontId::gui_small, 100);
    const int map = height_of(FontId::gui_map, 100);
    EXPECT_GT(gui, map);
    EXPECT_GT(map, small);
    // Half the view on the same surface: texts are rendered at twice the pixels, not stretched.
    const int doubled = height_of(FontId::gui, 50);
    EXPECT_NEAR(doubled, 2 * gui, 2);
}

TEST_F(SdlRendererTest, RenderedTextsAreCachedAndUnusedOnesEvicted) {
    TextStyle style;
    style.colour = c_white;
    frame([&](SdlRenderer& r) {
        r.draw_text(10, 10, "120", style);
        r.draw_text(10, 40, "coins", style);
    });
    EXPECT_EQ(renderer->cached_texts(), 2u);
    for (int i = 0; i < 50; ++i)
        frame([&](SdlRenderer& r) {
            r.draw_text(10, 10, "120", style);
            r.draw_text(10, 40, "coins", style);
        });
    EXPECT_EQ(renderer->cached_texts(), 2u);
    // The counter changes to "119" and "coins" goes: a few seconds later only "119" is kept.
    for (int i = 0; i < 300; ++i) frame([&](SdlRenderer& r) { r.draw_text(10, 10, "119", style); });
    EXPECT_EQ(renderer->cached_texts(), 1u);
    // Another colour of the same text is another picture.
    style.colour = c_red;
    frame([&](SdlRenderer& r) { r.draw_text(10, 10, "119", style); });
    EXPECT_EQ(renderer->cached_texts(), 2u);
}

TEST_F(SdlRendererTest, AMissingFontIsLoggedOnceAndSpritesStillDraw) {
    fs::remove(assets.path() + "/fonts/DejaVuSans-Bold.ttf");
    open(100, 100);
    const Sprite white = make_sprite("white", 20, 10, 1, 0, 0);
    TextStyle style;
    style.colour = c_white;
    for (int i = 0; i < 3; ++i)
        frame([&](SdlRenderer& r) {
            r.draw_text(10, 10, "0", style);
            r.draw_text(10, 60, "lives", style);
            r.draw_sprite(white, 0, 50, 50, 1, 1, 0, 1);
        });
    EXPECT_EQ(device.count_containing("DejaVuSans-Bold.ttf"), 1);
    EXPECT_TRUE(same(at(55, 55), kWhite));
    EXPECT_TRUE(same(at(12, 12), kBlack));
}

TEST_F(SdlRendererTest, DroppedTexturesReloadOnNextUse) {
    const Sprite s = make_sprite("two_frames", 20, 10, 2, 0, 0);
    frame([&](SdlRenderer& r) { r.draw_sprite(s, 0, 10, 10, 1, 1, 0, 1); });
    renderer->drop_textures();
    // The sheet changed on disk meanwhile: the reload shows the new picture.
    write_sheet(sheet("two_frames"), 40, 10, [](int, int) { return kGreen; });
    frame([&](SdlRenderer& r) { r.draw_sprite(s, 0, 10, 10, 1, 1, 0, 1); });
    EXPECT_TRUE(same(at(15, 15), kGreen));
    EXPECT_TRUE(device.lines.empty());
}

}  // namespace
}  // namespace eggfall

namespace eggfall {
namespace {

// Opaque pictures are copied rather than blended; that must never show: a faded or turned
// opaque picture still lets what is under it through, and a picture with one transparent
// pixel is blended whole.
TEST_F(SdlRendererTest, OpaquePicturesLookTheSameCopiedAsBlended) {
    const Sprite white = make_sprite("white", 20, 10, 1, 0, 0);
    const Sprite red = make_sprite("two_frames", 20, 10, 2, 10, 5);
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x) {
                auto* row =
                    reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
                row[x] = SDL_MapRGBA(s->format, 0, 0, 255, x < 10 ? 255 : 0);
            }
        ASSERT_EQ(IMG_SavePNG(s, sheet("half_clear").c_str()), 0);
        SDL_FreeSurface(s);
    }
    const Sprite half_clear = make_sprite("half_clear", 20, 10, 1, 0, 0);
    const auto backdrop = [&](SdlRenderer& r) { r.draw_sprite(white, 0, 0, 0, 5, 10, 0, 1); };

    // Upright and whole: the picture itself.
    frame([&](SdlRenderer& r) {
        backdrop(r);
        r.draw_sprite(red, 0, 50, 50, 1, 1, 0, 1);
    });
    EXPECT_TRUE(same(at(50, 50), kRed));
    EXPECT_TRUE(same(at(70, 50), kWhite));
    // Faded: the backdrop shows through.
    frame([&](SdlRenderer& r) {
        backdrop(r);
        r.draw_sprite(red, 0, 50, 50, 1, 1, 0, 0.5);
    });
    EXPECT_TRUE(same(at(50, 50), Rgb{255, 128, 128}, 10));
    // Turned: the corners of its box are not painted over.
    frame([&](SdlRenderer& r) {
        backdrop(r);
        r.draw_sprite(red, 0, 50, 50, 3, 3, 45, 1);
    });
    EXPECT_TRUE(same(at(50, 50), kRed));
    EXPECT_TRUE(same(at(22, 37), kWhite)) << "a corner of the turned picture's box";
    // One transparent part: blended.
    frame([&](SdlRenderer& r) {
        backdrop(r);
        r.draw_sprite(half_clear, 0, 40, 40, 1, 1, 0, 1);
    });
    EXPECT_TRUE(same(at(44, 44), kBlue));
    EXPECT_TRUE(same(at(55, 44), kWhite));
}

}  // namespace
}  // namespace eggfall

namespace eggfall {
namespace {

// Each scaled, mirrored or turned picture is made once for the output's scale, when its draw
// comes a second frame; a new scale makes new ones at the new size, and pictures no frame
// draws any more are freed.
TEST_F(SdlRendererTest, KeptPicturesAreMadeOncePerScaleAndFreedWhenIdle) {
    ASSERT_TRUE(renderer->keeps_pictures()) << "a software output keeps its pictures";
    const Sprite white = make_sprite("white", 20, 10, 1, 0, 0);
    const auto draw = [&](double angle) {
        return [&, angle](SdlRenderer& r) { r.draw_sprite(white, 0, 10, 10, 2, 2, angle, 1); };
    };
    frame(draw(0));
    EXPECT_EQ(renderer->kept_pictures(), 0u) << "a draw seen once is drawn the direct way";
    frame(draw(0));
    EXPECT_EQ(renderer->kept_pictures(), 1u);
    EXPECT_EQ(renderer->kept_picture_bytes(), 40u * 20 * 4);
    frame(draw(0));
    EXPECT_EQ(renderer->kept_pictures(), 1u) << "the same draw reuses its picture";
    frame(draw(30));
    frame(draw(30));
    EXPECT_EQ(renderer->kept_pictures(), 2u);

    // Half the scale: the old pictures go, the new one is half the size and drawn so.
    frame(draw(0), 200, 200);
    EXPECT_EQ(renderer->kept_pictures(), 0u);
    frame(draw(0), 200, 200);
    EXPECT_EQ(renderer->kept_pictures(), 1u);
    EXPECT_EQ(renderer->kept_picture_bytes(), 20u * 10 * 4);
    const SDL_Rect box = bright_box();
    EXPECT_EQ(box.x, 5);
    EXPECT_EQ(box.y, 5);
    EXPECT_EQ(box.w, 20);
    EXPECT_EQ(box.h, 10);

    // Ten seconds without it: freed.
    for (int i = 0; i < 660; ++i) frame([](SdlRenderer&) {}, 200, 200);
    EXPECT_EQ(renderer->kept_pictures(), 0u);
    EXPECT_EQ(renderer->kept_picture_bytes(), 0u);
}

// A picture that does not fit the budget is still drawn, the direct way, and said once.
TEST_F(SdlRendererTest, PicturesBeyondTheBudgetAreDrawnDirectlyAndSaidOnce) {
    renderer->set_picture_budget(1000);
    const Sprite white = make_sprite("white", 20, 10, 1, 0, 0);
    for (int i = 0; i < 3; ++i) {
        frame([&](SdlRenderer& r) { r.draw_sprite(white, 0, 10, 10, 2, 2, 0, 1); });
        const SDL_Rect box = bright_box();
        EXPECT_EQ(box.x, 10);
        EXPECT_EQ(box.w, 40);
        EXPECT_EQ(box.h, 20);
    }
    EXPECT_EQ(renderer->kept_pictures(), 0u);
    EXPECT_EQ(device.count_containing("kept pictures"), 1);
    // A small one still fits.
    frame([&](SdlRenderer& r) { r.draw_sprite(white, 0, 10, 10, 1, 1, 0, 1); });
    frame([&](SdlRenderer& r) { r.draw_sprite(white, 0, 10, 10, 1, 1, 0, 1); });
    EXPECT_EQ(renderer->kept_pictures(), 1u);
}

// The view is black wherever a frame leaves it uncovered and the bars are the bar colour,
// whatever the output showed before: kept pictures clear only what nothing covers, the direct
// way clears everything; both look the same.
TEST_F(SdlRendererTest, WhatAFrameLeavesUncoveredIsBlackAndTheBarsBarColoured) {
    const Sprite white = make_sprite("white", 20, 10, 1, 0, 0);
    const Rgb bar{SdlRenderer::kBarColour.r, SdlRenderer::kBarColour.g, SdlRenderer::kBarColour.b};
    const Rgb kMagenta{255, 0, 255};
    const auto stale = [&] {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 0, 255));
    };
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "kept pictures" : "direct");
        renderer->keep_pictures(keep);
        // A 200x100 view on the 100x100 output: bars of 25 above and below. An opaque picture
        // over the left half of the view, as a backdrop is drawn first.
        stale();
        frame([&](SdlRenderer& r) { r.draw_sprite(white, 0, 0, 0, 5, 10, 0, 1); }, 200, 100);
        EXPECT_TRUE(same(at(50, 10), bar, 0));
        EXPECT_TRUE(same(at(50, 90), bar, 0));
        EXPECT_TRUE(same(at(25, 50), kWhite));
        EXPECT_TRUE(same(at(75, 30), kBlack, 0));
        EXPECT_TRUE(same(at(75, 70), kBlack, 0));
        // Nothing drawn at all.
        stale();
        frame([](SdlRenderer&) {}, 200, 100);
        EXPECT_TRUE(same(at(50, 50), kBlack, 0));
        EXPECT_TRUE(same(at(50, 10), bar, 0));
        // Only a faded picture: it shows over black, not over what was there.
        stale();
        frame([&](SdlRenderer& r) { r.draw_sprite(white, 0, 0, 0, 10, 10, 0, 0.5); }, 200, 100);
        EXPECT_TRUE(same(at(50, 50), Rgb{128, 128, 128}, 6));
        // Texts and the platform's fills count as drawing too.
        stale();
        frame(
            [&](SdlRenderer& r) {
                r.fill_rect_px(0, 40, 10, 10, SDL_Color{0, 0, 255, 255});
            },
            200, 100);
        EXPECT_TRUE(same(at(5, 45), kBlue));
        EXPECT_TRUE(same(at(50, 50), kBlack, 0));
        EXPECT_FALSE(same(at(95, 95), kMagenta));
    }
}

}  // namespace
}  // namespace eggfall
