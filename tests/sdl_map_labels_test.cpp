// The level numbers on the map's blocks, measured with the game's own font: every label's ink
// lies inside its block and clear of a locked block's padlock, at every size and on every page.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "meta/level_block.hpp"
#include "platform/headless/recording_renderer.hpp"
#include "platform/sdl/sdl_renderer.hpp"
#include "tests/test_support.hpp"

namespace eggfall {
namespace {

using testing::HeadlessGame;

// Where the ink of `text` lies, relative to the middle of its line box.
struct Ink {
    double left, top, right, bottom;
};

class LabelInk {
public:
    LabelInk() {
        if (!TTF_WasInit()) TTF_Init();
    }
    ~LabelInk() {
        for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    }
    Ink measure(const std::string& text, double size) {
        const int px = static_cast<int>(std::lround(size));
        TTF_Font*& font = fonts_[px];
        if (!font) {
            const std::string path =
                std::string(EGGFALL_ASSET_DIR_FOR_TESTS) + "/fonts/DejaVuSans-Bold.ttf";
            font = TTF_OpenFont(path.c_str(), px);
        }
        EXPECT_NE(font, nullptr) << TTF_GetError();
        if (!font) return {};
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        EXPECT_NE(s, nullptr);
        if (!s) return {};
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        int l = rgba->w, t = rgba->h, r = -1, b = -1;
        for (int y = 0; y < rgba->h; ++y)
            for (int x = 0; x < rgba->w; ++x) {
                const Uint8 a =
                    static_cast<const Uint8*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3];
                if (a > 96)
                    l = std::min(l, x), r = std::max(r, x + 1), t = std::min(t, y),
                    b = std::max(b, y + 1);
            }
        const double hw = rgba->w / 2.0, hh = rgba->h / 2.0;
        SDL_FreeSurface(rgba);
        return {l - hw, t - hh, r - hw, b - hh};
    }

private:
    std::map<int, TTF_Font*> fonts_;
};

struct LabelCase {
    const char* name;
    double w, h;
};

// What a failure message and the test list show of the case.
void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name << " " << c.w << "x" << c.h; }

class MapLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(MapLabels, EveryLabelFitsItsBlockAndClearsThePadlock) {
    LabelInk ink;
    for (const int page : {0, 3, 10, 16}) {
        SCOPED_TRACE("page " + std::to_string(page));
        HeadlessGame g(1, HeadlessPlatform::AdsMode::scripted, GetParam().w, GetParam().h);
        // The current level in the middle of the page: passed, current and locked blocks.
        g.gs().level = 30 * page + 15;
        g.open(page == 0 ? "map" : "map" + std::to_string(page));
        g.frames(2);
        RecordingRenderer r;
        g.game->draw(r);
        int checked = 0;
        g.world().each<LevelBlock>([&](LevelBlock& block) {
            const std::string label = std::to_string(block.level);
            const RecordingRenderer::TextDraw* t = nullptr;
            for (const auto& d : r.texts)
                if (d.text == label && std::fabs(d.x - block.x) < 1 && std::fabs(d.y - block.y) < 4)
                    t = &d;
            ASSERT_NE(t, nullptr) << "block " << label << " has its label";
            const Ink i = ink.measure(label, font_view_size(t->style.font));
            const Box on{t->x + i.left, t->y + i.top, t->x + i.right, t->y + i.bottom};
            const Box b = *World::picture_box(block);
            const double k = block.image_xscale;
            // Inside the block's face, which lies 4 pixels (at full size) in from its picture.
            EXPECT_GE(on.left, b.left + 4 * k) << label;
            EXPECT_LE(on.right, b.right - 4 * k) << label;
            EXPECT_GE(on.top, b.top + 4 * k) << label;
            EXPECT_LE(on.bottom, b.bottom - 4 * k) << label;
            if (block.frame() == 2) {
                // The padlock in the bottom-right corner of a locked block.
                const Box lock{b.left + 41.5 * k, b.top + 39.5 * k, b.left + 56 * k,
                               b.top + 57 * k};
                const bool covered = on.left < lock.right && lock.left < on.right &&
                                     on.top < lock.bottom && lock.top < on.bottom;
                EXPECT_FALSE(covered) << label << " under the padlock";
            }
            ++checked;
        });
        EXPECT_EQ(checked, 30);
    }
}

INSTANTIATE_TEST_SUITE_P(Views, MapLabels,
                         ::testing::Values(LabelCase{"w800x480", 800, 480},
                                           LabelCase{"small_4x3", 640, 480},
                                           LabelCase{"hd_16x9", 1280, 720},
                                           LabelCase{"tablet_4x3", 1024, 768},
                                           LabelCase{"phone_20x9", 2400, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace eggfall
