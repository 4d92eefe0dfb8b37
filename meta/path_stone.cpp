/*
 * Gives each stone a random one of three frames from the cosmetic generator.
 */
#include "meta/path_stone.hpp"

#include "core/game.hpp"

namespace eggfall {

void PathStone::create(Game& game) {
    set_look("spr_path_stone", 0, 1);
    image_index = game.cosmetic_rng.below(3);
}

EGGFALL_REGISTER_KIND(PathStone);

}  // namespace eggfall
