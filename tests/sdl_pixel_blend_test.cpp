// The software output's own blend of kept pictures against the blend's formula worked out in
// real numbers, for every mix of clear, solid and see-through pixels the four-wide loop treats
// apart, faded or not, and rows whose length is no multiple of four.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/sdl/pixel_blend.hpp"

namespace eggfall {
namespace {

std::uint32_t channel(std::uint32_t p, int shift) { return (p >> shift) & 0xFF; }

// A straight-alpha source pixel faded by `mod` over `dst`, each channel in real numbers.
double expected(std::uint32_t straight, std::uint32_t dst, int shift, int mod) {
    const double a = channel(straight, 24) / 255.0 * mod / 255.0;
    const double s = shift == 24 ? 1.0 : channel(straight, shift) / 255.0;
    return 255 * (s * a + channel(dst, shift) / 255.0 * (1 - a));
}

TEST(SdlPixelBlend, RowsBlendAsTheFormulaSaysWithinARounding) {
    std::mt19937 rng(7);
    const auto byte = [&] { return static_cast<std::uint32_t>(rng() & 0xFF); };
    // How a row's alphas are drawn: all clear, all solid, mixed, or see-through throughout.
    const std::vector<std::vector<std::uint32_t>> alphas = {
        {0}, {255}, {0, 255, 128, 0, 255, 255, 1, 254}, {40, 90, 200, 130}};
    for (const int mod : {255, 128, 0})
        for (const auto& pattern : alphas)
            for (int n = 1; n <= 11; ++n) {
                SCOPED_TRACE("mod " + std::to_string(mod) + ", length " + std::to_string(n));
                std::vector<std::uint32_t> straight(n), src(n), dst(n), before(n);
                for (int i = 0; i < n; ++i) {
                    const std::uint32_t a = pattern[i % pattern.size()];
                    straight[i] = a << 24 | byte() << 16 | byte() << 8 | byte();
                    dst[i] = 0xFF000000u | byte() << 16 | byte() << 8 | byte();
                }
                src = straight;
                premultiply(src.data(), src.size());
                before = dst;
                blend_row(dst.data(), src.data(), n, static_cast<std::uint8_t>(mod));
                for (int i = 0; i < n; ++i)
                    for (const int shift : {0, 8, 16, 24})
                        ASSERT_NEAR(channel(dst[i], shift),
                                    expected(straight[i], before[i], shift, mod), 1.51)
                            << "pixel " << i << ", channel at bit " << shift;
            }
}

// Rows written as stretches of alpha: a clear gap long enough is skipped, a solid stretch long
// enough is copied, and short ones stay inside the blended stretch around them.
TEST(SdlPixelBlend, ARowIsCutIntoTheStretchesThatShow) {
    struct Stretch {
        int length;
        std::uint32_t alpha;
    };
    struct Case {
        const char* what;
        std::vector<Stretch> row;
        std::vector<PixelRun> runs;
    };
    const std::vector<Case> cases = {
        {"all clear", {{40, 0}}, {}},
        {"all solid", {{40, 255}}, {{0, 40, true}}},
        {"an edge, a solid middle, an edge",
         {{5, 0}, {3, 100}, {30, 255}, {2, 60}, {10, 0}},
         {{5, 8, false}, {8, 38, true}, {38, 40, false}}},
        {"a short solid stretch is blended", {{4, 90}, {6, 255}, {4, 90}}, {{0, 14, false}}},
        {"a short clear gap is blended, a long one skipped",
         {{3, 50}, {5, 0}, {3, 50}, {20, 0}, {2, 200}},
         {{0, 11, false}, {31, 33, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint32_t> row;
        for (const Stretch& st : c.row) row.insert(row.end(), st.length, st.alpha << 24 | 0x336699);
        std::vector<PixelRun> runs;
        find_runs(row.data(), static_cast<int>(row.size()), runs);
        ASSERT_EQ(runs.size(), c.runs.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].x0, c.runs[i].x0) << "run " << i;
            EXPECT_EQ(runs[i].x1, c.runs[i].x1) << "run " << i;
            EXPECT_EQ(runs[i].solid, c.runs[i].solid) << "run " << i;
        }
    }
}

}  // namespace
}  // namespace eggfall
