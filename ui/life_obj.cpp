/*
 * Shows frame 1 until state.life reaches life_id, then frame 0; nothing here sets frame 1 again
 * after create.
 */
#include "ui/life_obj.hpp"

#include "core/game.hpp"

namespace eggfall {

void life_obj::create(Game&) {
    set_sprite("spr_life");
    image_speed = 0;
    image_index = 1;
}

void life_obj::step(Game& game) {
    if (life_id <= game.state.life) image_index = 0;
}

void life_obj::fields(FieldVisitor& v) { v.field("life_id", life_id); }

EGGFALL_REGISTER_KIND(life_obj);

}  // namespace eggfall
