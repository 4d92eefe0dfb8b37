#pragma once
// Fixes the view size once, from the display's aspect ratio, before any room places objects.

#include "core/instance.hpp"

namespace eggfall {

struct ViewSize {
    double width;
    double height;
    int camera_width;
    int camera_height;
};

// Displays beyond these aspect ratios get the view of the nearest one (the backend's letterbox
// fills the rest): a view thousands of times wider than high would lay out map pages of
// millions of path stones.
inline constexpr double kMaxAspect = 4.0;
inline constexpr double kMinAspect = 1.0 / kMaxAspect;
// No view or camera side is ever longer (480 high at 4:1 is 1920 wide).
inline constexpr double kMaxViewSide = 4096;

// 640 high for displays narrower than 1.67:1, 480 otherwise; never taller than the display.
ViewSize compute_view_size(double display_width, double display_height);

class ViewFit : public Instance {
    EGGFALL_KIND("view_fit")
public:
    void create(Game& game) override;
};

}  // namespace eggfall
