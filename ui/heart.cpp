/*
 * Shows frame 1 until state.lives reaches number, then frame 0; step never switches it back to
 * frame 1.
 */
#include "ui/heart.hpp"

#include "core/game.hpp"

namespace eggfall {

void Heart::create(Game&) {
    set_sprite("spr_heart");
    image_speed = 0;
    image_index = 1;
}

void Heart::step(Game& game) {
    if (number <= game.state.lives) image_index = 0;
}

void Heart::fields(FieldVisitor& v) { v.field("number", number); }

EGGFALL_REGISTER_KIND(Heart);

}  // namespace eggfall
