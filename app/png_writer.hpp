#pragma once
// A small PNG writer for pictures the program makes itself (the balance report): 8-bit RGB,
// compressed with deflate (fixed codes and back-references), needing no library.

#include <cstdint>
#include <string>
#include <vector>

namespace eggfall {

// An RGB picture, row by row, three bytes a pixel.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    RgbImage(int w, int h, std::uint32_t fill = 0xffffff);
    void set(int x, int y, std::uint32_t rgb);
    std::uint32_t at(int x, int y) const;
    // Clipped to the picture.
    void fill_rect(int x, int y, int w, int h, std::uint32_t rgb);
};

// The PNG file's bytes.
std::string encode_png(const RgbImage& image);
// Writes the PNG file; false with a reason on failure.
bool write_png(const RgbImage& image, const std::string& path, std::string& error);

}  // namespace eggfall
