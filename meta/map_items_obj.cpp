#include "meta/map_items_obj.hpp"

#include "core/game.hpp"

namespace eggfall {

void map_items_obj::create(Game& game) {
    set_look("spr_map_items", 0, 8);
    // Decoration only, so it draws from the cosmetic generator and never changes play.
    image_index = game.cosmetic_rng.below(7);
}

EGGFALL_REGISTER_KIND(map_items_obj);

}  // namespace eggfall
