#include "items/right_cloud.hpp"

#include "core/game.hpp"
#include "items/effect_times.hpp"

namespace eggfall {

void RightCloud::create(Game&) {
    // The right-hand cloud of the pair, its puffs leaning the other way.
    set_look("spr_cloud", 0, -10);
    image_index = 1;
    alarms[0] = kCloudFrames;
}

void RightCloud::alarm(Game& game, int slot) {
    if (slot == 0) game.world.destroy(this);
}

EGGFALL_REGISTER_KIND(RightCloud);

}  // namespace eggfall
