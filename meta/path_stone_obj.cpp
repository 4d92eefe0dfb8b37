/*
 * Sets a stone's look at creation, with a random frame from 0 to 2.
 */
#include "meta/path_stone_obj.hpp"

#include "core/game.hpp"

namespace eggfall {

void path_stone_obj::create(Game& game) {
    set_look("spr_path_stone", 0, 1);
    image_index = game.cosmetic_rng.below(3);
}

EGGFALL_REGISTER_KIND(path_stone_obj);

}  // namespace eggfall
