/*
 * Scales a view to fit an output and centres it.
 */
#include "platform/letterbox.hpp"

#include <algorithm>
#include <cmath>

namespace eggfall {

Letterbox fit_view(double vw, double vh, double ow, double oh) {
    Letterbox box;
    const auto usable = [](double v) { return v > 0 && std::isfinite(v); };
    if (!usable(vw) || !usable(vh) || !usable(ow) || !usable(oh)) {
        box.width = usable(vw) ? vw : 0;
        box.height = usable(vh) ? vh : 0;
        return box;
    }
    // The tighter side decides: a 100 by 50 view in 300 by 200 gets scale 3, covers 300 by 150 and
    // has bars of 25.
    box.scale = std::min(ow / vw, oh / vh);
    box.width = vw * box.scale;
    box.height = vh * box.scale;
    box.offset_x = (ow - box.width) / 2;
    box.offset_y = (oh - box.height) / 2;
    return box;
}

}  // namespace eggfall
