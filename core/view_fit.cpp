/*
 * Derives the view from the display's size and stores it in the game state, as exact doubles and
 * as whole camera pixels. Bad sizes are replaced in create() before the calculation, which itself
 * only limits the aspect ratio.
 */
#include "core/view_fit.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/game.hpp"

namespace eggfall {

namespace {

std::string shown(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

}  // namespace

ViewSize compute_view_size(double display_width, double display_height) {
    // 1280x720 gives aspect 1.78, so 480 high, 853.33 wide and a camera 853 wide. 1000x100 is held
    // to 4:1 and gives 400x100.
    const double aspect = std::clamp(display_width / display_height, kMinAspect, kMaxAspect);
    const double base = aspect < 1.67 ? 640.0 : 480.0;
    const double height = std::min(base, display_height);
    const double width = height * aspect;
    return {width, height, static_cast<int>(std::floor(width)),
            static_cast<int>(std::floor(height))};
}

void ViewFit::create(Game& game) {
    double w = game.display_width;
    double h = game.display_height;
    // Written as negated comparisons so that NaN, which fails every comparison, is caught too.
    if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h)) {
        game.log("display size is unusable; fitting the view to 1280x720 instead");
        w = 1280;
        h = 720;
    }
    const double aspect = w / h;
    if (!(aspect >= kMinAspect && aspect <= kMaxAspect))
        game.log("display " + shown(w) + "x" + shown(h) +
                 " is beyond the aspect ratios from 1:4 to 4:1; the view takes the nearest one");
    const ViewSize v = compute_view_size(w, h);
    game.state.VIEW_WIDTH = v.width;
    game.state.VIEW_HEIGHT = v.height;
    game.state.camera_width = v.camera_width;
    game.state.camera_height = v.camera_height;
}

EGGFALL_REGISTER_KIND(ViewFit);

}  // namespace eggfall
