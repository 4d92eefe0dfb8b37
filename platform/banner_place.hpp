#pragma once
// Where the simulated ad network's banner goes, in the window and in the page alike: along the
// bottom edge, in the middle. The top of the screen holds the counters and the level number;
// the bottom's corners hold the buttons (sound, music, exit, play), and its middle only grass
// and fence. In a bottom letterbox bar tall enough it sits in the bar and covers nothing.

#include "platform/letterbox.hpp"

namespace eggfall {

struct BannerRect {
    double x = 0, y = 0, w = 0, h = 0;
};

// Sizes are in window units (page pixels in the browser) times `density`, the output pixels
// per window unit of a high-density screen.
inline constexpr double kBannerHeight = 36;
inline constexpr double kBannerMaxHeight = 50;
inline constexpr double kMinBarForBanner = 24;
inline constexpr double kBannerMinWidth = 320;
// Over the view, the banner leaves this much of the view's width free at either end: the
// map pages' sound, music and exit buttons reach 202 view pixels in from the left, their play
// button 175 from the right.
inline constexpr double kBannerClearOfCorners = 210;

// The banner's rectangle in output pixels, for an output of out_w x out_h with the view at `box`.
BannerRect banner_place(double out_w, double out_h, const Letterbox& box, double density);

}  // namespace eggfall
