#pragma once
// The game's own simulated ad network drawn in the page as the desktop draws it: a card over
// the whole canvas while an interstitial or rewarded ad plays (a countdown and a close box),
// and a slim strip along the bottom while the banner is up (platform/banner_place.hpp), in the
// bottom bar when one is tall enough.

#include <string>

#include "platform/headless/local_ads.hpp"
#include "platform/web/web_renderer.hpp"

namespace eggfall {

struct PxRect {
    double x = 0, y = 0, w = 0, h = 0;
};

class WebAdOverlay {
public:
    // Draws over whatever the renderer drew this frame, in canvas pixels.
    void draw(WebRenderer& r, const LocalAdNetwork& ads);
    // Whether a canvas-pixel position lies on the close box of the card last drawn.
    bool on_close_box(double x, double y) const;
    const PxRect& banner_rect() const { return banner_; }
    const PxRect& close_rect() const { return close_; }

private:
    void draw_card(WebRenderer& r, const LocalAdNetwork& ads);
    void draw_banner(WebRenderer& r);

    PxRect close_;
    PxRect banner_;
    std::string countdown_;
};

}  // namespace eggfall
