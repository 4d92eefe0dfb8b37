#include "specials/cloud_obj_left.hpp"

#include "core/game.hpp"
#include "specials/cloud_obj_right.hpp"
#include "specials/effect_times.hpp"

namespace eggfall {

void cloud_obj_left::create(Game&) {
    // In front of the eggs, the shelves and the basket; frame 0 drifts toward the middle.
    set_look("spr_cloud", 0, -10);
    image_index = 0;
    alarms[0] = kCloudFrames;
}

void cloud_obj_left::alarm(Game& game, int slot) {
    if (slot == 0) game.world.destroy(this);
}

bool cloud_exists(Game& game) {
    return game.world.exists<cloud_obj_left>() || game.world.exists<cloud_obj_right>();
}

EGGFALL_REGISTER_KIND(cloud_obj_left);

}  // namespace eggfall
