#include "platform/banner_place.hpp"

#include <algorithm>
#include <cmath>

namespace eggfall {

BannerRect banner_place(double out_w, double out_h, const Letterbox& box, double density) {
    const double d = density > 0 ? density : 1;
    const double bar = std::max(0.0, std::floor(out_h - (box.offset_y + box.height)));
    const bool in_bar = bar >= kMinBarForBanner * d;
    const double h =
        in_bar ? std::min(bar, kBannerMaxHeight * d) : std::min(out_h, kBannerHeight * d);
    // A phone banner's width, or two fifths of a wider screen; over the view it keeps out of
    // the corners, where the buttons are.
    double w = std::min(out_w, std::max(kBannerMinWidth * d, out_w * 0.4));
    if (!in_bar) w = std::min(w, box.width - 2 * kBannerClearOfCorners * box.scale);
    w = std::max(0.0, w);
    return {(out_w - w) / 2, out_h - h, w, h};
}

}  // namespace eggfall
