#include "meta/farm_item.hpp"

#include "core/game.hpp"

namespace eggfall {

void FarmItem::create(Game& game) {
    set_look("spr_farm_item", 0, 8);
    // Decoration only, so it draws from the cosmetic generator and never changes play.
    image_index = game.cosmetic_rng.below(7);
}

EGGFALL_REGISTER_KIND(FarmItem);

}  // namespace eggfall
