#include "platform/text_metrics.hpp"

#include <cstdint>

namespace eggfall {

namespace {
#include "platform/text_metrics_table.inc"

// The next code point of a UTF-8 text; a broken sequence reads as one unknown character.
std::uint32_t next_code(std::string_view s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80) return b;
    int more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    if (more < 0) return 0xFFFD;
    std::uint32_t c = b & (0x3F >> more);
    for (; more > 0; --more) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return c;
}

double advance(std::uint32_t c) {
    if (c >= 32 && c <= 126) return kAdvance[c - 32];
    if (c >= 160 && c <= 255) return kAdvance[95 + (c - 160)];
    // A character outside the table: as wide as the widest letter, so a box never comes short.
    return kAdvance['W' - 32];
}
}  // namespace

double text_width(std::string_view s, double size) {
    double units = 0;
    for (std::size_t i = 0; i < s.size();) units += advance(next_code(s, i));
    return units * size / kUnitsPerEm;
}

double line_height(double size) { return (kAscender - kDescender) * size / kUnitsPerEm; }

TextBox text_box(double x, double y, std::string_view s, const TextStyle& style) {
    const double size = font_view_size(style.font);
    const double w = text_width(s, size), h = line_height(size);
    TextBox b;
    b.left = style.halign == HAlign::left ? x : style.halign == HAlign::center ? x - w / 2 : x - w;
    b.top = style.valign == VAlign::top ? y : style.valign == VAlign::middle ? y - h / 2 : y - h;
    b.right = b.left + w;
    b.bottom = b.top + h;
    return b;
}

}  // namespace eggfall
