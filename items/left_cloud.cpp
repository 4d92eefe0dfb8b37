#include "items/left_cloud.hpp"

#include "core/game.hpp"
#include "items/effect_times.hpp"

namespace eggfall {

void LeftCloud::create(Game&) {
    // In front of the eggs, the shelves and the basket; frame 0 is the left-hand cloud.
    set_look("spr_cloud", 0, -10);
    image_index = 0;
    alarms[0] = kCloudFrames;
}

void LeftCloud::alarm(Game& game, int slot) {
    if (slot == 0) game.world.destroy(this);
}

EGGFALL_REGISTER_KIND(LeftCloud);

}  // namespace eggfall
