#pragma once
// What the game's own simulated ad network looks like in a window: a full-window card while
// an interstitial or rewarded ad plays (with a countdown and a close box), and a slim strip
// along the bottom while the banner is up (platform/banner_place.hpp: clear of the counters
// and the buttons, in the bottom letterbox bar when there is one tall enough).

#include <SDL.h>

#include <string>

#include "platform/headless/local_ads.hpp"
#include "platform/sdl/sdl_input.hpp"
#include "platform/sdl/sdl_renderer.hpp"

namespace eggfall {

class AdOverlay {
public:
    // Draws over whatever the renderer drew this frame, in output pixels.
    void draw(SdlRenderer& r, const LocalAdNetwork& ads);
    // Whether an output-pixel position lies on the close box of the card last drawn.
    bool on_close_box(double out_x, double out_y) const;
    // The banner strip's rectangle as last drawn (zero size while hidden).
    const SDL_FRect& banner_rect() const { return banner_; }
    const SDL_FRect& close_rect() const { return close_; }

private:
    void draw_card(SdlRenderer& r, const LocalAdNetwork& ads);
    void draw_banner(SdlRenderer& r);

    SDL_FRect close_{0, 0, 0, 0};
    SDL_FRect banner_{0, 0, 0, 0};
    std::string countdown_;
};

// While a full-screen ad shows it covers the game, so input goes to the ad alone: the back
// key or a release on the close box closes it, anything else is swallowed. Returns whether
// the ad took the event. out_per_window: output pixels per window unit (high-density screens).
bool ad_takes_input(LocalAdNetwork& ads, const AdOverlay& overlay, const InputEvent& ev,
                    double out_per_window);

}  // namespace eggfall
