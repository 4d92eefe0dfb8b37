#include "meta/path_stone_obj.hpp"

#include "core/game.hpp"

namespace eggfall {

void path_stone_obj::create(Game& game) {
    set_sprite("spr_path_stone");
    image_speed = 0;
    depth = 1;
    image_index = game.cosmetic_rng.below(3);
}

EGGFALL_REGISTER_KIND(path_stone_obj);

}  // namespace eggfall
