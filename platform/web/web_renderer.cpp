/*
 * Turns the game's drawing calls, given in view units, into canvas-pixel calls on the page's
 * graphics object. begin_frame must come first: it fits the view into the canvas and stores the
 * box by which draw_sprite and draw_text place and scale what they draw. The methods ending in _px
 * skip that mapping and take canvas pixels as they are. end_frame lifts the clip, overlays may
 * follow, and present then asks the page to show the result. Sheet ids stay cached from frame to
 * frame.
 */
#include "platform/web/web_renderer.hpp"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

namespace eggfall {

namespace {

// The page (eggfall_page.js) owns the canvas and the pictures; these reach them.
// clang-format off
EM_JS(int, ef_canvas_width, (), { return EggfallPage.gfx.width(); });
// A picture missing from the page is a fault of the build, said as an error on the console.
EM_JS(void, ef_error, (const char* line), { console.error("eggfall: " + UTF8ToString(line)); });
EM_JS(int, ef_canvas_height, (), { return EggfallPage.gfx.height(); });
EM_JS(double, ef_density, (), { return EggfallPage.gfx.density(); });
EM_JS(void, ef_begin, (int bar, double x, double y, double w, double h, double scale),
      { EggfallPage.gfx.begin(bar, x, y, w, h, scale); });
EM_JS(void, ef_unclip, (), { EggfallPage.gfx.unclip(); });
EM_JS(int, ef_sheet, (const char* name), { return EggfallPage.gfx.sheetId(UTF8ToString(name)); });
EM_JS(int, ef_stand_in, (int w, int h, int frames), { return EggfallPage.gfx.standIn(w, h, frames); });
// The source is a frame of the sheet in the manifest's pixels; the page scales it to the
// density of the picture it holds, which may change while the game runs.
EM_JS(void, ef_sprite,
      (int id, int frame, double fw, double fh, int frames, double dx, double dy, double dw, double dh,
       double angle, double cx, double cy, int flip, double alpha),
      { EggfallPage.gfx.sprite(id, frame, fw, fh, frames, dx, dy, dw, dh, angle, cx, cy, flip, alpha); });
EM_JS(int, ef_present, (), { return EggfallPage.gfx.present(); });
EM_JS(void, ef_text,
      (double x, double y, const char* text, double size, int colour, int halign, int valign),
      { EggfallPage.gfx.text(x, y, UTF8ToString(text), size, colour, halign, valign); });
EM_JS(void, ef_fill_rect, (double x, double y, double w, double h, int colour),
      { EggfallPage.gfx.fillRect(x, y, w, h, colour); });
EM_JS(void, ef_fill_rounded, (double x, double y, double w, double h, double r, int colour),
      { EggfallPage.gfx.fillRounded(x, y, w, h, r, colour); });
EM_JS(void, ef_line, (double x1, double y1, double x2, double y2, double width, int colour),
      { EggfallPage.gfx.line(x1, y1, x2, y2, width, colour); });
// clang-format on

// Colours cross to the page as one whole number, 0xRRGGBBAA.
int packed(Rgba c) {
    // The bar colour {12, 12, 16, 255} becomes 0x0C0C10FF. A red of 128 or more sets the top bit,
    // so the int is negative but carries the same 32 bits.
    return static_cast<int>((static_cast<std::uint32_t>(c.r) << 24) |
                            (static_cast<std::uint32_t>(c.g) << 16) |
                            (static_cast<std::uint32_t>(c.b) << 8) | c.a);
}

}  // namespace

// A Colour keeps red in its lowest byte, then green, then blue, the reverse of packed(). So
// 0x0000FF at alpha 0.5 gives {255, 0, 0, 128}, as 127.5 rounds up.
Rgba rgba_of(Colour c, double alpha) {
    const double a = std::clamp(alpha, 0.0, 1.0);
    return Rgba{static_cast<std::uint8_t>(c & 0xFF), static_cast<std::uint8_t>((c >> 8) & 0xFF),
                static_cast<std::uint8_t>((c >> 16) & 0xFF),
                static_cast<std::uint8_t>(std::lround(a * 255))};
}

double WebRenderer::density() const { return ef_density(); }

// The canvas size is read anew for each frame, so a resized page takes effect at the next one.
// box_ keeps its unrounded values, and sprites and texts are placed by those.
void WebRenderer::begin_frame(double view_width, double view_height) {
    out_w_ = ef_canvas_width();
    out_h_ = ef_canvas_height();
    box_ = fit_view(view_width, view_height, out_w_, out_h_);
    // Whole pixels for the view's rectangle, so nothing spills onto the bars.
    ef_begin(packed(kBarColour), std::round(box_.offset_x), std::round(box_.offset_y),
             std::round(box_.width), std::round(box_.height), box_.scale);
    clipped_ = true;
}

void WebRenderer::end_frame() { unclip(); }

bool WebRenderer::present() { return ef_present() != 0; }

// The flag makes a second call harmless: the page's clip is lifted once for each begin_frame,
// whether an overlay or end_frame asks first.
void WebRenderer::unclip() {
    if (!clipped_) return;
    ef_unclip();
    clipped_ = false;
}

// The cache is keyed by the sprite's address, and the name is compared too because an address can
// be reused. The returned reference survives later insertions, since unordered_map does not move
// its elements, but not the erasure of its own entry.
WebRenderer::Sheet& WebRenderer::sheet_for(const SpriteSheet& sprite) {
    auto it = sheets_.find(&sprite);
    if (it != sheets_.end() && it->second.name == sprite.name) return it->second;
    if (it != sheets_.end()) sheets_.erase(it);  // another sprite now lives at this address
    Sheet sheet;
    sheet.name = sprite.name;
    sheet.id = ef_sheet(sprite.name.c_str());
    if (sheet.id < 0) {
        const std::string line =
            "sprite sheet " + sprite.name +
            " is not in the page's pictures; drawing an outlined stand-in for it";
        ef_error(line.c_str());
        sheet.id = ef_stand_in(std::max(2, sprite.width), std::max(2, sprite.height),
                               std::max(1, sprite.frames));
    }
    return sheets_.emplace(&sprite, std::move(sheet)).first->second;
}

void WebRenderer::draw_sprite(const SpriteSheet& sprite, int frame, double x, double y,
                              double xscale, double yscale, double angle, double alpha) {
    // Written as !(alpha > 0) so that an alpha that is not a number is skipped as well.
    if (xscale == 0 || yscale == 0 || !(alpha > 0) || sprite.width <= 0 || sprite.height <= 0)
        return;
    const Sheet& sheet = sheet_for(sprite);
    if (sheet.id < 0) return;
    const int frames = std::max(1, sprite.frames);
    // The remainder keeps the sign of frame in C++: frame -1 of 4 gives -1, which the next line
    // turns into 3, the last frame.
    int f = frame % frames;
    if (f < 0) f += frames;
    const double s = box_.scale;
    // Sizes use the absolute scales, and mirroring travels apart in flip. With width 100, xorigin
    // 30, xscale -2 and a view scale of 1.5, cx is (100 - 30) * 2 * 1.5 = 210; unmirrored it would
    // be 90.
    const double ax = std::abs(xscale), ay = std::abs(yscale);
    // Where the origin sits inside the drawn rectangle once any mirroring is applied.
    const double cx = (xscale >= 0 ? sprite.xorigin : sprite.width - sprite.xorigin) * ax * s;
    const double cy = (yscale >= 0 ? sprite.yorigin : sprite.height - sprite.yorigin) * ay * s;
    // Bit 0 mirrors left to right and bit 1 top to bottom, so 3 means both.
    const int flip = (xscale < 0 ? 1 : 0) | (yscale < 0 ? 2 : 0);
    // Taking cx and cy off the mapped point puts the sprite's origin, not its corner, at (x, y).
    ef_sprite(sheet.id, f, sprite.width, sprite.height, frames, box_.to_out_x(x) - cx,
              box_.to_out_y(y) - cy, sprite.width * ax * s, sprite.height * ay * s, angle, cx, cy,
              flip, std::min(alpha, 1.0));
}

void WebRenderer::draw_text(double x, double y, const std::string& text, const TextStyle& style) {
    if (text.empty()) return;
    // Whole pixel sizes, as the desktop renders them.
    const double size = std::max(1.0, std::round(font_view_size(style.font) * box_.scale));
    text_px(box_.to_out_x(x), box_.to_out_y(y), text, size, rgba_of(style.colour), style.halign,
            style.valign);
}

void WebRenderer::text_px(double x, double y, const std::string& text, double pixel_size, Rgba c,
                          HAlign halign, VAlign valign) {
    // A faint colour can already have rounded to alpha 0 in rgba_of: 0.001 does.
    if (text.empty() || pixel_size <= 0 || c.a == 0) return;
    ef_text(x, y, text.c_str(), pixel_size, packed(c), static_cast<int>(halign),
            static_cast<int>(valign));
}

void WebRenderer::fill_rect_px(double x, double y, double w, double h, Rgba c) {
    ef_fill_rect(x, y, w, h, packed(c));
}

void WebRenderer::fill_rounded_px(double x, double y, double w, double h, double radius, Rgba c) {
    // The radius is held to half the shorter side, so a 40 by 10 box gets at most 5. Neither side
    // may be negative, as std::clamp needs its upper bound not below its lower.
    ef_fill_rounded(x, y, w, h, std::clamp(radius, 0.0, std::min(w, h) / 2), packed(c));
}

void WebRenderer::line_px(double x1, double y1, double x2, double y2, double width, Rgba c) {
    ef_line(x1, y1, x2, y2, width, packed(c));
}

}  // namespace eggfall
