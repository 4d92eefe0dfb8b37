// Sheets decoded ahead by worker threads or on the spot: the raster each request gets, missing
// and broken files, the same pixels whichever way a sheet came, and the renderer drawing a
// sheet it was promised but that no worker had begun.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/sprite.hpp"
#include "platform/sdl/sdl_renderer.hpp"
#include "platform/sdl/sheet_loader.hpp"
#include "tests/test_support.hpp"

namespace eggfall {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

SurfacePtr own(SDL_Surface* s) { return SurfacePtr(s, SDL_FreeSurface); }

// A sheet of one colour, opaque or with a see-through right half.
void write_png(const std::string& path, int w, int h, SDL_Color c, bool half_clear = false) {
    SurfacePtr s = own(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    ASSERT_TRUE(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = c.r, p[1] = c.g, p[2] = c.b;
            p[3] = half_clear && x >= w / 2 ? 0 : 255;
        }
    ASSERT_EQ(IMG_SavePNG(s.get(), path.c_str()), 0) << IMG_GetError();
}

class SheetLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        sprites = dir.path() + "/sprites";
        std::filesystem::create_directories(sprites);
        // "duo" has a sharper raster, "solo" only its manifest size, "half" is half clear.
        write_png(sprites + "/duo.png", 4, 2, {200, 10, 10, 255});
        write_png(sprites + "/duo@2x.png", 8, 4, {10, 200, 10, 255});
        write_png(sprites + "/solo.png", 3, 3, {10, 10, 200, 255});
        write_png(sprites + "/half.png", 6, 2, {250, 250, 0, 255}, true);
        std::ofstream(sprites + "/broken.png") << "not a picture at all";
    }
    testing::TempDir dir;
    std::string sprites;
};

TEST_F(SheetLoaderTest, EachRequestGetsTheSharpestRasterThereIsWhicheverWayItIsDecoded) {
    struct Case {
        const char* name;
        int raster;
        int w, h, got;
        bool sharper_missing;
    };
    const Case cases[] = {
        {"duo", 1, 4, 2, 1, false},  {"duo", 2, 8, 4, 2, false}, {"duo", 3, 8, 4, 2, false},
        {"solo", 1, 3, 3, 1, false}, {"solo", 2, 3, 3, 1, true}, {"solo", 3, 3, 3, 1, true},
    };
    // No workers: decoded when taken. Workers: wanted first, then taken, ready or not.
    for (const int threads : {0, 2}) {
        SCOPED_TRACE("threads " + std::to_string(threads));
        SheetLoader loader(sprites, threads);
        if (threads > 0)
            for (const Case& c : cases) loader.want(c.name, c.raster);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.raster));
            SheetLoader::Decoded d = loader.take(c.name, c.raster);
            SurfacePtr s = own(d.surface);
            ASSERT_TRUE(s);
            EXPECT_EQ(s->w, c.w);
            EXPECT_EQ(s->h, c.h);
            EXPECT_EQ(d.raster, c.got);
            EXPECT_EQ(!d.no_sharper.empty(), c.sharper_missing);
            if (c.sharper_missing) {
                EXPECT_NE(d.no_sharper.find("solo@2x.png"), std::string::npos);
            }
            EXPECT_TRUE(d.error.empty());
            // Taken means handed over: nothing of it stays waiting.
            EXPECT_FALSE(loader.ready(c.name, c.raster));
        }
    }
}

TEST_F(SheetLoaderTest, AMissingOrBrokenSheetComesBackEmptyWithItsFileAndReason) {
    for (const int threads : {0, 1}) {
        SheetLoader loader(sprites, threads);
        for (const char* name : {"nowhere", "broken"}) {
            SCOPED_TRACE(name);
            loader.want(name, 2);
            SheetLoader::Decoded d = loader.take(name, 2);
            EXPECT_EQ(d.surface, nullptr);
            EXPECT_EQ(d.path, sprites + "/" + name + ".png");
            EXPECT_FALSE(d.error.empty());
        }
    }
}

TEST_F(SheetLoaderTest, ASheetWantedButNotReadyIsDecodedAtOnceWhenNeeded) {
    // With no worker nothing is ever decoded ahead; taking it must still give the picture.
    SheetLoader loader(sprites, 0);
    loader.want("duo", 2);
    loader.want("solo", 1);
    EXPECT_FALSE(loader.ready("duo", 2));
    SurfacePtr duo = own(loader.take("duo", 2).surface);
    ASSERT_TRUE(duo);
    EXPECT_EQ(duo->w, 8);
    // Dropping what waits leaves nothing behind and does not stop a later take.
    loader.drop_waiting();
    EXPECT_FALSE(loader.ready("solo", 1));
    SurfacePtr solo = own(loader.take("solo", 1).surface);
    ASSERT_TRUE(solo);
    EXPECT_EQ(solo->w, 3);
}

TEST(SheetLoaderThreads, OneCoreIsLeftToTheGameAndAFewAreEnough) {
    struct Case {
        unsigned cores;
        int threads;
    };
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{3, 2}, Case{32, 2}})
        EXPECT_EQ(SheetLoader::threads_for(c.cores), c.threads) << c.cores << " cores";
}

// Draws `sheet` over the whole of a small software target and reads it back.
std::vector<Uint8> drawn(SDL_Renderer* r, SDL_Surface* target, SDL_Surface* sheet) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, sheet);
    if (!t) return {};
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(r, t, nullptr, nullptr);
    SDL_RenderFlush(r);
    SDL_DestroyTexture(t);
    const auto* px = static_cast<const Uint8*>(target->pixels);
    return std::vector<Uint8>(px, px + target->h * target->pitch);
}

TEST_F(SheetLoaderTest, PixelsInTheTexturesFormatDrawExactlyAsTheDecodedOnes) {
    SurfacePtr target = own(SDL_CreateRGBSurfaceWithFormat(0, 12, 6, 32, SDL_PIXELFORMAT_ARGB8888));
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> r(
        SDL_CreateSoftwareRenderer(target.get()), SDL_DestroyRenderer);
    ASSERT_TRUE(r);
    SDL_RendererInfo software;
    ASSERT_EQ(SDL_GetRendererInfo(r.get(), &software), 0);
    // A GPU renderer taking the same formats: it draws the sheets themselves.
    SDL_RendererInfo gpu = software;
    gpu.flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    for (const int threads : {0, 1})
        for (const SDL_RendererInfo& info : {software, gpu}) {
            const bool keeps = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
            SCOPED_TRACE(keeps ? "software" : "gpu");
            SheetLoader loader(sprites, threads);
            loader.deliver_for(info);
            for (const char* name : {"duo", "half"}) {
                SCOPED_TRACE(name);
                loader.want(name, 1);
                SheetLoader::Decoded taken = loader.take(name, 1);
                SurfacePtr ready = own(taken.surface);
                SurfacePtr plain = own(SheetLoader::decode(sprites, name, 1).surface);
                ASSERT_TRUE(ready && plain);
                // Already what SDL would turn it into, so making its texture is a copy; a software
                // renderer cuts its kept pictures in ARGB, and takes every sheet in it.
                SDL_Texture* t = SDL_CreateTextureFromSurface(r.get(), plain.get());
                ASSERT_TRUE(t);
                Uint32 expected = SDL_PIXELFORMAT_UNKNOWN;
                SDL_QueryTexture(t, &expected, nullptr, nullptr, nullptr);
                SDL_DestroyTexture(t);
                EXPECT_EQ(ready->format->format,
                          keeps ? Uint32{SDL_PIXELFORMAT_ARGB8888} : expected);
                // Its opacity was looked at on the way: "half" has see-through pixels.
                EXPECT_EQ(taken.opaque, std::string(name) == "duo" ? 1 : 0);
                const std::vector<Uint8> a = drawn(r.get(), target.get(), ready.get());
                const std::vector<Uint8> b = drawn(r.get(), target.get(), plain.get());
                ASSERT_FALSE(a.empty());
                EXPECT_EQ(a, b);
            }
        }
}

TEST_F(SheetLoaderTest, TheRendererDrawsASheetNoWorkerHasBegunFromItsFileAtOnce) {
    SurfacePtr target = own(SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32));
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> sdl(
        SDL_CreateSoftwareRenderer(target.get()), SDL_DestroyRenderer);
    ASSERT_TRUE(sdl);
    testing::LogDevice device;
    SheetLoader loader(sprites, 0);
    Sprite duo;
    duo.name = "duo";
    duo.svg = "duo.svg";
    duo.width = 4;
    duo.height = 2;
    {
        SdlRenderer renderer(sdl.get(), dir.path(), device);
        renderer.use_loader(&loader);
        loader.want("duo", 2);
        // A view of 4x2 in an output of 8x4: the 2x raster (green), not the 1x one (red).
        renderer.begin_frame(4, 2);
        EXPECT_FALSE(renderer.prepared(duo));
        renderer.draw_sprite(duo, 0, 0, 0, 1, 1, 0, 1);
        renderer.end_frame();
        SDL_RenderFlush(sdl.get());
        EXPECT_TRUE(renderer.prepared(duo));
        const auto* p = static_cast<const Uint8*>(target->pixels) + 2 * target->pitch + 4 * 4;
        EXPECT_EQ(p[0], 10);
        EXPECT_EQ(p[1], 200);
        EXPECT_EQ(p[2], 10);
        // Prepared between frames: the texture is made without drawing anything.
        Sprite solo = duo;
        solo.name = "solo";
        renderer.prepare(solo);
        EXPECT_TRUE(renderer.prepared(solo));
    }
    // The one line: solo has no sharper raster. Nothing was missing.
    EXPECT_EQ(device.count_containing("no sharper raster of solo"), 1);
    EXPECT_EQ(device.count_containing("missing"), 0);
}

// On a software output the kept pictures are what is drawn, so a sheet lets go of its pixels a
// second after its last direct use, first keeping what its last frame showed; a draw that
// needs it again reads it anew. A GPU's sheets go once unused for ten seconds.
TEST_F(SheetLoaderTest, ASheetLetsGoOfItsPixelsOnceItsPicturesAreKeptAndComesBackWhenNeeded) {
    SurfacePtr target = own(SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_ARGB8888));
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> sdl(
        SDL_CreateSoftwareRenderer(target.get()), SDL_DestroyRenderer);
    ASSERT_TRUE(sdl);
    testing::LogDevice device;
    SheetLoader loader(sprites, 0);
    Sprite half;
    half.name = "half";
    half.svg = "half.svg";
    half.width = 6;
    half.height = 2;
    const auto pixels = [&] {
        SDL_RenderFlush(sdl.get());
        const auto* px = static_cast<const Uint8*>(target->pixels);
        return std::vector<Uint8>(px, px + target->h * target->pitch);
    };
    SdlRenderer renderer(sdl.get(), dir.path(), device);
    renderer.use_loader(&loader);
    ASSERT_TRUE(renderer.keeps_pictures());
    const auto frame = [&](double scale) {
        renderer.begin_frame(8, 4);  // an output twice the view
        renderer.draw_sprite(half, 0, 1, 1, scale, scale, 0, 1);
        renderer.end_frame();
        return pixels();
    };
    const std::vector<Uint8> first = frame(1);
    EXPECT_TRUE(renderer.prepared(half));
    EXPECT_EQ(renderer.kept_pictures(), 0u);
    for (int i = 0; i < 59; ++i) renderer.idle_tick();
    EXPECT_TRUE(renderer.prepared(half)) << "let go before a second had passed";
    for (int i = 0; i < 16; ++i) renderer.idle_tick();
    EXPECT_FALSE(renderer.prepared(half));
    EXPECT_EQ(renderer.sheet_bytes(), 0u);
    EXPECT_EQ(renderer.kept_pictures(), 1u);
    // Shown again as it was, from its kept picture, without its sheet.
    EXPECT_EQ(frame(1), first);
    EXPECT_FALSE(renderer.prepared(half));
    // A size never kept needs the sheet: read again (it has only its manifest-size raster).
    const std::vector<Uint8> bigger = frame(1.5);
    EXPECT_TRUE(renderer.prepared(half));
    EXPECT_EQ(renderer.sheet_bytes(), 6u * 2 * 4);
    EXPECT_NE(bigger, first);
    EXPECT_EQ(device.count_containing("missing"), 0);

    // Drawn the GPU's way: the sheet stays while it is drawn, and goes ten seconds after.
    renderer.keep_pictures(false);
    const std::vector<Uint8> direct = frame(1);
    for (int i = 0; i < 590; ++i) renderer.idle_tick();
    EXPECT_TRUE(renderer.prepared(half));
    for (int i = 0; i < 30; ++i) renderer.idle_tick();
    EXPECT_FALSE(renderer.prepared(half));
    EXPECT_EQ(frame(1), direct);
    EXPECT_TRUE(renderer.prepared(half));
}

}  // namespace
}  // namespace eggfall
