/*
 * Draws the simulated ads over the finished frame and steers input to them. draw() reads the ad
 * network's state and records where the banner and close box landed; ad_takes_input() later tests
 * releases against that box. A card can therefore be closed by pointer only after it has been
 * drawn once, while the back key works at once.
 */
#include "platform/sdl/ad_overlay.hpp"

#include "platform/banner_place.hpp"

#include <algorithm>
#include <cmath>

namespace eggfall {

namespace {
constexpr SDL_Color kShade{0, 0, 0, 190};
constexpr SDL_Color kPanel{255, 246, 222, 255};
constexpr SDL_Color kPanelBand{244, 176, 66, 255};
constexpr SDL_Color kInk{74, 46, 24, 255};
constexpr SDL_Color kSoftInk{120, 92, 64, 255};
constexpr SDL_Color kCloseFill{255, 255, 255, 235};
constexpr SDL_Color kBannerFill{236, 238, 242, 245};
constexpr SDL_Color kBannerInk{60, 64, 72, 255};
}  // namespace

void AdOverlay::draw(SdlRenderer& r, const LocalAdNetwork& ads) {
    SDL_RenderSetClipRect(r.sdl(), nullptr);
    // Both rectangles are cleared first, so one left from an earlier frame can't be reported or
    // hit once its ad is gone.
    banner_ = {0, 0, 0, 0};
    close_ = {0, 0, 0, 0};
    if (ads.banner_visible()) draw_banner(r);
    if (ads.showing() != LocalAdNetwork::Showing::none) draw_card(r, ads);
}

void AdOverlay::draw_banner(SdlRenderer& r) {
    const float w = static_cast<float>(r.output_width());
    // On a high-density screen 36 window pixels are more output pixels.
    int win_w = 0;
    SDL_Window* window = SDL_RenderGetWindow(r.sdl());
    if (window) SDL_GetWindowSize(window, &win_w, nullptr);
    // A window 1440 units wide with 2880 output pixels gives 2; without a usable window size, one
    // to one is assumed.
    const double density = win_w > 0 ? w / win_w : 1.0;
    const BannerRect b = banner_place(w, r.output_height(), r.letterbox(), density);
    banner_ = {static_cast<float>(b.x), static_cast<float>(b.y), static_cast<float>(b.w),
               static_cast<float>(b.h)};
    r.fill_rect_px(banner_.x, banner_.y, banner_.w, banner_.h, kBannerFill);
    r.text_px(w / 2, banner_.y + banner_.h / 2, "Advertisement",
              std::max(8, static_cast<int>(banner_.h * 0.45f)), kBannerInk, HAlign::center,
              VAlign::middle);
}

void AdOverlay::draw_card(SdlRenderer& r, const LocalAdNetwork& ads) {
    const float W = static_cast<float>(r.output_width());
    const float H = static_cast<float>(r.output_height());
    r.fill_rect_px(0, 0, W, H, kShade);

    // The card keeps a 1.6 to 1 shape within 70% of the width and 80% of the height. An output of
    // 1000 by 400 allows 700 or 512, so the card is 512 by 320.
    const float pw = std::min(W * 0.7f, H * 0.8f * 1.6f);
    const float ph = pw / 1.6f;
    const float px = (W - pw) / 2, py = (H - ph) / 2;
    const float radius = ph * 0.08f;
    r.fill_rounded_px(px, py, pw, ph, radius, kPanel);
    // A coloured band across the top of the card, under the close box.
    const float band = ph * 0.2f;
    // The band is drawn one radius too tall, then the panel colour covers that extra part. This
    // leaves the top corners rounded and the lower edge straight.
    r.fill_rounded_px(px, py, pw, band + radius, radius, kPanelBand);
    r.fill_rect_px(px, py + band, pw, radius, kPanel);

    const int big = std::max(10, static_cast<int>(ph * 0.13f));
    const int small = std::max(8, static_cast<int>(ph * 0.075f));
    r.text_px(W / 2, py + band / 2, "Advertisement", big, kInk, HAlign::center, VAlign::middle);
    r.text_px(W / 2, py + ph * 0.46f, "A short break from the hens", small, kSoftInk,
              HAlign::center, VAlign::middle);

    // Rounds up, so the countdown reads 5 from 300 frames down to 241, then 4, and still shows 1
    // on the last frame.
    const int seconds = (ads.showing_frames_left() + 59) / 60;
    const bool rewarded = ads.showing() == LocalAdNetwork::Showing::rewarded;
    countdown_ = (rewarded ? "Reward in " : "Closes in ") + std::to_string(seconds) + " s";
    r.text_px(W / 2, py + ph * 0.7f, countdown_, big, kInk, HAlign::center, VAlign::middle);

    // The close box, in the band's corner; an X drawn with lines so it needs no font.
    const float cs = std::max(24.0f, band * 0.7f);
    close_ = {px + pw - cs - band * 0.15f, py + (band - cs) / 2, cs, cs};
    r.fill_rounded_px(close_.x, close_.y, cs, cs, cs / 2, kCloseFill);
    SDL_SetRenderDrawColor(r.sdl(), kInk.r, kInk.g, kInk.b, 255);
    const float m = cs * 0.3f;
    const float t = std::max(1.0f, cs * 0.06f);
    // Repeats both strokes at half-pixel sideways steps, since a single line would be too thin on
    // a large card.
    for (float o = -t; o <= t; o += 0.5f) {
        SDL_RenderDrawLineF(r.sdl(), close_.x + m + o, close_.y + m, close_.x + cs - m + o,
                            close_.y + cs - m);
        SDL_RenderDrawLineF(r.sdl(), close_.x + cs - m + o, close_.y + m, close_.x + m + o,
                            close_.y + cs - m);
    }
}

bool AdOverlay::on_close_box(double x, double y) const {
    // A little slack around the box: it is small and fingers are not.
    const double slack = close_.w * 0.25;
    // Without the width test, an empty box at the origin would count a release at exactly 0, 0 as
    // a hit.
    return close_.w > 0 && x >= close_.x - slack && x <= close_.x + close_.w + slack &&
           y >= close_.y - slack && y <= close_.y + close_.h + slack;
}

// Window positions are scaled to output pixels because the close box is stored in those. The event
// that closes the ad still returns true, although nothing is showing by then, so the same tap
// isn't offered to the game as well. Fullscreen events are left to the caller.
bool ad_takes_input(LocalAdNetwork& ads, const AdOverlay& overlay, const InputEvent& ev,
                    double out_per_window) {
    if (ads.showing() == LocalAdNetwork::Showing::none) return false;
    if (ev.type == InputEvent::Type::fullscreen) return false;
    if (ev.type == InputEvent::Type::back) ads.close_ad();
    if (ev.type == InputEvent::Type::release &&
        overlay.on_close_box(ev.window_x * out_per_window, ev.window_y * out_per_window))
        ads.close_ad();
    return true;
}

}  // namespace eggfall
