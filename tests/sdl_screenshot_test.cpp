// render_screenshot: a game on the headless platform, drawn through the SDL renderer into a
// PNG file, loaded back and looked at pixel by pixel.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/window.hpp"
#include "core/game.hpp"
#include "core/room.hpp"
#include "core/sprite.hpp"
#include "tests/test_support.hpp"

namespace eggfall {
namespace {

namespace fs = std::filesystem;

using SurfacePtr = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

SurfacePtr load_png(const std::string& path) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return {nullptr, SDL_FreeSurface};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return {rgba, SDL_FreeSurface};
}

SDL_Color pixel(const SDL_Surface* s, int x, int y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    SDL_Color c;
    SDL_GetRGBA(row[x], s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

// A test-only kind that draws its sprite in front of everything.
class ScreenshotProbe : public Instance {
    EGGFALL_KIND("screenshot_probe")
public:
};

Sprite probe_sprite(const std::string& name) {
    Sprite s;
    s.name = name;
    s.svg = name + ".svg";
    s.width = 30;
    s.height = 20;
    s.xorigin = 15;
    s.yorigin = 10;
    s.shape.right = 30;
    s.shape.bottom = 20;
    return s;
}

class SdlScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(assets.path() + "/sprites"); }
    // A green 30x20 sheet for `name` in the test asset folder.
    void write_green(const std::string& name) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30, 20, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 20, 200, 40, 255));
        ASSERT_EQ(IMG_SavePNG(s, (assets.path() + "/sprites/" + name + ".png").c_str()), 0);
        SDL_FreeSurface(s);
    }
    ScreenshotProbe* place_probe(const Sprite& sprite, double x, double y) {
        auto* p = g.world().create<ScreenshotProbe>(x, y);
        p->sprite = &sprite;
        p->depth = -100000;
        return p;
    }
    SurfacePtr shoot(const std::string& asset_dir) {
        std::string error;
        EXPECT_TRUE(screenshot_game(*g.game, asset_dir, shot, error)) << error;
        return load_png(shot);
    }

    testing::TempDir assets;
    testing::HeadlessGame g;
    std::string shot = g.dir.file("shot.png");
};

TEST_F(SdlScreenshotTest, APictureOfTheCameraSizeWithTheSpriteWhereItStands) {
    g.frames(3);
    write_green("probe_green");
    const Sprite sprite = probe_sprite("probe_green");
    const double x = g.gs().VIEW_WIDTH / 4, y = g.gs().VIEW_HEIGHT / 3;
    place_probe(sprite, x, y);
    const SurfacePtr img = shoot(assets.path());
    ASSERT_TRUE(img) << IMG_GetError();
    EXPECT_EQ(img->w, g.gs().camera_width);
    EXPECT_EQ(img->h, g.gs().camera_height);
    // The camera is the view's whole pixels, so the scale is one to within a pixel's fraction.
    const SDL_Color inside = pixel(img.get(), static_cast<int>(x), static_cast<int>(y));
    EXPECT_NEAR(inside.r, 20, 6);
    EXPECT_NEAR(inside.g, 200, 6);
    EXPECT_NEAR(inside.b, 40, 6);
    EXPECT_EQ(inside.a, 255);
    // Corners of the sprite's place are green, just beyond them is not.
    EXPECT_GT(pixel(img.get(), static_cast<int>(x - 13), static_cast<int>(y - 8)).g, 150);
    EXPECT_GT(pixel(img.get(), static_cast<int>(x + 13), static_cast<int>(y + 8)).g, 150);
    const SDL_Color outside = pixel(img.get(), static_cast<int>(x + 20), static_cast<int>(y));
    EXPECT_FALSE(outside.r == 20 && outside.g == 200 && outside.b == 40);
}

TEST_F(SdlScreenshotTest, AMissingSheetGivesAStandInAndOneLogLineNotACrash) {
    g.frames(3);
    const Sprite sprite = probe_sprite("probe_missing");
    const double x = 100, y = 100;
    place_probe(sprite, x, y);
    g.hp.device.lines.clear();
    const SurfacePtr img = shoot(assets.path());
    ASSERT_TRUE(img);
    int mentions = 0;
    for (const auto& line : g.hp.device.lines)
        mentions += line.find(assets.path() + "/sprites/probe_missing.png") != std::string::npos;
    EXPECT_EQ(mentions, 1);
    // The stand-in's outline along the top edge, in its pink.
    const SDL_Color edge = pixel(img.get(), static_cast<int>(x), static_cast<int>(y - 9));
    EXPECT_GT(edge.r, 180);
    EXPECT_LT(edge.g, 90);
    EXPECT_GT(edge.b, 100);
}

TEST_F(SdlScreenshotTest, AnUnwritableFileFailsWithTheReason) {
    g.frames(1);
    std::string error;
    const std::string bad = g.dir.file("no-such-folder/shot.png");
    EXPECT_FALSE(screenshot_game(*g.game, assets.path(), bad, error));
    EXPECT_NE(error.find(bad), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(bad));
    EXPECT_FALSE(fs::exists(bad + ".tmp"));
}

TEST_F(SdlScreenshotTest, AGameWithoutAViewSizeIsRefused) {
    g.gs().camera_width = 0;
    std::string error;
    EXPECT_FALSE(screenshot_game(*g.game, assets.path(), shot, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(fs::exists(shot));
}

// The real play room with the built pictures: a tap on tap target 3 moves the basket, and the
// picture shows the wicker there.
TEST_F(SdlScreenshotTest, TheBasketIsDrawnWhereATapMovedIt) {
    const std::string built = EGGFALL_ASSET_DIR_FOR_TESTS;
    const Sprite* basket = sprite_manifest().find("spr_basket");
    if (!find_room("play") || !basket || !basket->drawable() ||
        !fs::exists(built + "/sprites/spr_basket.png"))
        GTEST_SKIP() << "the play room or the basket's picture is not built yet";
    g.open("play");
    g.frames(2);
    const double W = g.gs().VIEW_WIDTH, H = g.gs().VIEW_HEIGHT;
    g.tap(W / 2 + 80, H / 2 + 120);
    g.frames(2);
    const SurfacePtr img = shoot(built);
    ASSERT_TRUE(img);
    // Brown wicker around the basket's new place: red over green over blue, not too light.
    const int bx = static_cast<int>(W / 2 + 80), by = static_cast<int>(H / 2 + 150);
    int brown = 0, total = 0;
    for (int dy = -basket->height / 4; dy <= basket->height / 4; dy += 2)
        for (int dx = -basket->width / 4; dx <= basket->width / 4; dx += 2) {
            const SDL_Color c =
                pixel(img.get(), bx + dx - static_cast<int>(basket->xorigin) + basket->width / 2,
                      by + dy - static_cast<int>(basket->yorigin) + basket->height / 2);
            ++total;
            brown += c.r > c.g && c.g > c.b && c.r > 90 && c.r < 235 && c.r - c.b > 40;
        }
    EXPECT_GT(brown, total / 2) << brown << " of " << total << " sampled pixels are brown";
}

}  // namespace
}  // namespace eggfall
