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

// 640 high for displays narrower than 1.67:1, 480 otherwise; never taller than the display.
ViewSize compute_view_size(double display_width, double display_height);

class scaling_obj : public Instance {
    EGGFALL_KIND(scaling_obj)
public:
    void create(Game& game) override;
};

}  // namespace eggfall
