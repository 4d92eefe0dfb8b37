/*
 * Paints the simulated ads over the finished frame in canvas pixels: a banner strip, and a shaded
 * card with a countdown and a close box while an ad is showing. Each draw clears both rectangles
 * and the parts drawn set them again, so the hit test answers for the last draw.
 */
#include "platform/web/web_ad_overlay.hpp"

#include "platform/banner_place.hpp"

#include <algorithm>
#include <cmath>

namespace eggfall {

namespace {
constexpr Rgba kShade{0, 0, 0, 190};
constexpr Rgba kPanel{255, 246, 222, 255};
constexpr Rgba kPanelBand{244, 176, 66, 255};
constexpr Rgba kInk{74, 46, 24, 255};
constexpr Rgba kSoftInk{120, 92, 64, 255};
constexpr Rgba kCloseFill{255, 255, 255, 235};
constexpr Rgba kBannerFill{236, 238, 242, 245};
constexpr Rgba kBannerInk{60, 64, 72, 255};
}  // namespace

void WebAdOverlay::draw(WebRenderer& r, const LocalAdNetwork& ads) {
    // A clip still set would cut the overlay, which reaches over the whole canvas.
    r.unclip();
    banner_ = {};
    close_ = {};
    // The banner goes first, so the card's shade darkens it too.
    if (ads.banner_visible()) draw_banner(r);
    if (ads.showing() != LocalAdNetwork::Showing::none) draw_card(r, ads);
}

void WebAdOverlay::draw_banner(WebRenderer& r) {
    // On a high-density screen 36 page pixels are more canvas pixels.
    const BannerRect b =
        banner_place(r.output_width(), r.output_height(), r.letterbox(), r.density());
    banner_ = {b.x, b.y, b.w, b.h};
    r.fill_rect_px(banner_.x, banner_.y, banner_.w, banner_.h, kBannerFill);
    r.text_px(r.output_width() / 2, b.y + b.h / 2, "Advertisement",
              std::max(8.0, std::floor(b.h * 0.45)), kBannerInk, HAlign::center, VAlign::middle);
}

void WebAdOverlay::draw_card(WebRenderer& r, const LocalAdNetwork& ads) {
    const double W = r.output_width();
    const double H = r.output_height();
    r.fill_rect_px(0, 0, W, H, kShade);

    // The card is 1.6 times as wide as high, within 70% of the width and 80% of the height: a 1000
    // by 500 canvas gives min(700, 640), so 640 by 400.
    const double pw = std::min(W * 0.7, H * 0.8 * 1.6);
    const double ph = pw / 1.6;
    const double px = (W - pw) / 2, py = (H - ph) / 2;
    const double radius = ph * 0.08;
    r.fill_rounded_px(px, py, pw, ph, radius, kPanel);
    // A coloured band across the top of the card, under the close box.
    const double band = ph * 0.2;
    // Drawn one radius too tall, so the rounded lower corners fall below the band; the
    // panel-coloured strip then covers them and leaves a straight edge.
    r.fill_rounded_px(px, py, pw, band + radius, radius, kPanelBand);
    r.fill_rect_px(px, py + band, pw, radius, kPanel);

    const double big = std::max(10.0, std::floor(ph * 0.13));
    const double small = std::max(8.0, std::floor(ph * 0.075));
    r.text_px(W / 2, py + band / 2, "Advertisement", big, kInk, HAlign::center, VAlign::middle);
    r.text_px(W / 2, py + ph * 0.46, "A short break from the hens", small, kSoftInk, HAlign::center,
              VAlign::middle);

    // Sixty frames to the second, rounded up: 61 frames left read 2 s, and 1 still reads 1 s.
    const int seconds = (ads.showing_frames_left() + 59) / 60;
    const bool rewarded = ads.showing() == LocalAdNetwork::Showing::rewarded;
    countdown_ = (rewarded ? "Reward in " : "Closes in ") + std::to_string(seconds) + " s";
    r.text_px(W / 2, py + ph * 0.7, countdown_, big, kInk, HAlign::center, VAlign::middle);

    // The close box in the band's corner, its X drawn with lines so it needs no font.
    const double cs = std::max(24.0, band * 0.7);
    // A band 80 high gives a box of 56, set 12 in from the card's top and right edges.
    close_ = {px + pw - cs - band * 0.15, py + (band - cs) / 2, cs, cs};
    r.fill_rounded_px(close_.x, close_.y, cs, cs, cs / 2, kCloseFill);
    const double m = cs * 0.3;
    const double t = std::max(2.0, cs * 0.12);
    r.line_px(close_.x + m, close_.y + m, close_.x + cs - m, close_.y + cs - m, t, kInk);
    r.line_px(close_.x + cs - m, close_.y + m, close_.x + m, close_.y + cs - m, t, kInk);
}

bool WebAdOverlay::on_close_box(double x, double y) const {
    // A little slack around the box: it is small and fingers are not.
    const double slack = close_.w * 0.25;
    // Without a card the rectangle is all zeros, and the width test keeps a press at (0, 0) from
    // hitting it. A box of 56 gets 14 of slack on each side.
    return close_.w > 0 && x >= close_.x - slack && x <= close_.x + close_.w + slack &&
           y >= close_.y - slack && y <= close_.y + close_.h + slack;
}

}  // namespace eggfall
