#pragma once
// The software output's own drawing of kept pictures: rows of 32-bit pixels, alpha in the top
// byte, colour premultiplied by it, over rows of the output in the same channel order. Four
// pixels at a time where the machine has SSE2, and fully clear or fully solid groups of four
// skip the arithmetic, which is most of a picture cut to its shape.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eggfall {

// Turns straight-alpha pixels into premultiplied ones, in place.
void premultiply(std::uint32_t* pixels, std::size_t n);
// dst = src + dst * (1 - src alpha), after src is faded by alpha_mod (255: not faded).
void blend_row(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint8_t alpha_mod);

// A stretch [x0, x1) of a row that shows; solid: every pixel in it is opaque (a copy draws it).
struct PixelRun {
    std::uint16_t x0 = 0, x1 = 0;
    bool solid = false;
};
// Appends the stretches of a row of n pixels (n < 65536) that show. Clear gaps and solid
// stretches shorter than a few pixels are not worth a stretch of their own: they join the
// see-through stretch around them, whose blend skips or copies them four at a time.
void find_runs(const std::uint32_t* row, int n, std::vector<PixelRun>& out);

}  // namespace eggfall
