#include "specials/cloud_obj_right.hpp"

#include "core/game.hpp"
#include "specials/effect_times.hpp"

namespace eggfall {

void cloud_obj_right::create(Game&) {
    // The right-hand cloud of the pair, its puffs leaning the other way.
    set_look("spr_cloud", 0, -10);
    image_index = 1;
    alarms[0] = kCloudFrames;
}

void cloud_obj_right::alarm(Game& game, int slot) {
    if (slot == 0) game.world.destroy(this);
}

EGGFALL_REGISTER_KIND(cloud_obj_right);

}  // namespace eggfall
