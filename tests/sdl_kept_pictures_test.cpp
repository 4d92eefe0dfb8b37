// Pictures kept at the output's scale (the software output's way of drawing) against the
// sheets scaled and turned on every draw (the GPU's way, and how the software output drew
// before): the game's own screens, with the built pictures, at several output sizes.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/game.hpp"
#include "core/room.hpp"
#include "core/sprite.hpp"
#include "platform/sdl/sdl_renderer.hpp"
#include "tests/test_support.hpp"

namespace eggfall {
namespace {

namespace fs = std::filesystem;

using SurfacePtr = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

// How far two pictures of the same frame may differ: the mean over all pixels and channels of
// the absolute difference (0 to 255), and the share of pixels where some channel differs by
// more than kFarApart.
constexpr double kMaxMeanDiff = 0.5;
constexpr int kFarApart = 24;
constexpr double kMaxFarShare = 0.002;

struct Difference {
    double mean = 0;
    double far_share = 0;
    int far_x = -1, far_y = -1;  // the first pixel that differs by more than kFarApart
};

Difference compare(const SDL_Surface* a, const SDL_Surface* b) {
    Difference d;
    long long sum = 0, far = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* ra =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
        const auto* rb =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
        for (int x = 0; x < a->w; ++x) {
            int worst = 0;
            for (int shift = 0; shift < 24; shift += 8) {
                const int da = std::abs(static_cast<int>((ra[x] >> shift) & 0xFF) -
                                        static_cast<int>((rb[x] >> shift) & 0xFF));
                sum += da;
                worst = std::max(worst, da);
            }
            if (worst > kFarApart) {
                if (far++ == 0) d.far_x = x, d.far_y = y;
            }
        }
    }
    const double pixels = static_cast<double>(a->w) * a->h;
    d.mean = static_cast<double>(sum) / (pixels * 3);
    d.far_share = static_cast<double>(far) / pixels;
    return d;
}

// Where two pictures differ, sixteen times brighter, for a person to look at.
SurfacePtr difference_picture(const SDL_Surface* a, const SDL_Surface* b) {
    SurfacePtr d(SDL_CreateRGBSurfaceWithFormat(0, a->w, a->h, 32, SDL_PIXELFORMAT_ARGB8888),
                 SDL_FreeSurface);
    for (int y = 0; y < a->h; ++y) {
        const auto* ra =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
        const auto* rb =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
        auto* rd = reinterpret_cast<Uint32*>(static_cast<Uint8*>(d->pixels) + y * d->pitch);
        for (int x = 0; x < a->w; ++x) {
            Uint32 out = 0xFF000000;
            for (int shift = 0; shift < 24; shift += 8) {
                const int da = std::abs(static_cast<int>((ra[x] >> shift) & 0xFF) -
                                        static_cast<int>((rb[x] >> shift) & 0xFF));
                out |= static_cast<Uint32>(std::min(255, da * 16)) << shift;
            }
            rd[x] = out;
        }
    }
    return d;
}

// Records what a frame draws, to show that a scene has what it is meant to test.
class DrawLog : public Renderer {
public:
    void begin_frame(double, double) override {}
    void draw_sprite(const SpriteSheet&, int, double, double, double xscale, double yscale,
                     double angle, double) override {
        mirrored += xscale < 0 || yscale < 0;
        turned += std::fmod(std::abs(angle), 90.0) != 0;
        ++sprites;
    }
    void draw_text(double, double, const std::string&, const TextStyle&) override {}
    void end_frame() override {}
    int sprites = 0, mirrored = 0, turned = 0;
};

// The game's current frame drawn onto a fresh output of w x h. With kept pictures the frame is
// drawn three times (pictures are made when a draw comes again), each over a magenta output:
// so the picture compared is drawn from what was kept, and any pixel it leaves unpainted
// shows.
SurfacePtr draw_frame(Game& game, int w, int h, bool keep, const std::string& asset_dir,
                      Device& device, size_t* kept = nullptr) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888),
                       SDL_FreeSurface);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface.get());
    EXPECT_NE(sdl, nullptr) << SDL_GetError();
    if (!sdl) return surface;
    {
        SdlRenderer r(sdl, asset_dir, device);
        EXPECT_TRUE(r.keeps_pictures()) << "a software output keeps its pictures";
        r.keep_pictures(keep);
        for (int pass = 0; pass < (keep ? 3 : 1); ++pass) {
            SDL_FillRect(surface.get(), nullptr, SDL_MapRGB(surface->format, 255, 0, 255));
            game.draw(r);
            SDL_RenderFlush(sdl);
        }
        if (kept) *kept = r.kept_pictures();
    }
    SDL_DestroyRenderer(sdl);
    return surface;
}

struct Scene {
    const char* name;
    const char* room;
    int frames;
    bool busy;  // a play-room frame with turned eggs and mirrored pictures
};

const Scene kScenes[] = {
    {"title", "title", 10, false},
    {"map page", "map", 10, false},
    {"later map page", "map6", 10, false},
    {"busy play room", "play", 900, true},
};

struct Size {
    int w, h;
};
// The common window sizes, a full-HD one, one with bars at the sides and one with bars above
// and below, so the bars and a cut-off view edge are covered too.
const Size kSizes[] = {{853, 480}, {1280, 720}, {1920, 1080}, {1000, 480}, {853, 600}};

TEST(SdlKeptPictures, LookAsTheSheetsDrawnScaledAndTurnedEachTime) {
    const std::string assets = EGGFALL_ASSET_DIR_FOR_TESTS;
    if (!fs::exists(assets + "/sprites/spr_play_backdrop.png") || !find_room("play"))
        GTEST_SKIP() << "the built pictures or the play room are not there";
    for (const Scene& scene : kScenes) {
        SCOPED_TRACE(scene.name);
        testing::HeadlessGame g;
        g.open(scene.room);
        g.game->autoplay = scene.busy;
        g.frames(scene.frames);
        DrawLog log;
        g.game->draw(log);
        ASSERT_GE(log.sprites, 3);
        if (scene.busy) {
            EXPECT_GE(log.turned, 3) << "eggs rolling on the shelves";
            EXPECT_GE(log.mirrored, 2) << "the hens and shelves of the left side";
        }
        for (const Size size : kSizes) {
            SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
            testing::LogDevice device;
            size_t kept = 0;
            const SurfacePtr direct = draw_frame(*g.game, size.w, size.h, false, assets, device);
            const SurfacePtr kept_way =
                draw_frame(*g.game, size.w, size.h, true, assets, device, &kept);
            EXPECT_GE(kept, static_cast<size_t>(1));
            const Difference d = compare(direct.get(), kept_way.get());
            EXPECT_LE(d.mean, kMaxMeanDiff);
            EXPECT_LE(d.far_share, kMaxFarShare)
                << "first far pixel at " << d.far_x << "," << d.far_y;
            EXPECT_TRUE(device.lines.empty()) << device.lines.front();
            if (const char* out = std::getenv("EGGFALL_KEPT_PICTURES_DIR")) {
                const std::string stem = std::string(out) + "/" + scene.room + "-" +
                                         std::to_string(size.w) + "x" + std::to_string(size.h);
                IMG_SavePNG(direct.get(), (stem + "-direct.png").c_str());
                IMG_SavePNG(kept_way.get(), (stem + "-kept.png").c_str());
                IMG_SavePNG(difference_picture(direct.get(), kept_way.get()).get(),
                            (stem + "-diff.png").c_str());
                std::printf("%s %dx%d: mean %.4f, far %.5f%%\n", scene.room, size.w, size.h, d.mean,
                            d.far_share * 100);
            }
        }
    }
}

}  // namespace
}  // namespace eggfall
