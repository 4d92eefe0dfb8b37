#pragma once
// Where the game's view lands in a window or surface: the largest rectangle of the view's
// shape that fits, centred, with bars on the other two sides. The renderer uses it in output
// pixels, the input in window coordinates, so a click and a touch map the same way.

namespace eggfall {

struct Letterbox {
    double scale = 1;     // output units per view unit
    double offset_x = 0;  // where view x = 0 lands
    double offset_y = 0;  // where view y = 0 lands
    double width = 0;     // the view's extent in output units
    double height = 0;

    double to_view_x(double ox) const { return (ox - offset_x) / scale; }
    double to_view_y(double oy) const { return (oy - offset_y) / scale; }
    double to_out_x(double vx) const { return offset_x + vx * scale; }
    double to_out_y(double vy) const { return offset_y + vy * scale; }
};

// An unusable size (zero, negative, not finite) on either side gives the identity mapping.
Letterbox fit_view(double view_width, double view_height, double out_width, double out_height);

}  // namespace eggfall
