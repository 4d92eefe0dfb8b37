#include "play/egg_generator.hpp"

#include "core/game.hpp"

namespace eggfall {

void egg_generator::create(Game&) {
    set_sprite("spr_egg_generator");
    depth = 0;
    image_speed = 0;
    visible = false;
}

void egg_generator::step(Game&) {}

void egg_generator::alarm(Game&, int) {}

void egg_generator::fields(FieldVisitor& v) {
    v.field("generator_id", generator_id);
    v.field("on", on);
    v.field("seq", seq);
    v.field("frozen", frozen);
    v.field("frozen_counter", frozen_counter);
    v.field("blink", blink);
    v.field("blink_counter", blink_counter);
    v.field("wavego", wavego);
    v.field("wave_counter", wave_counter);
}

void switch_on_generator(Game& game, int id) {
    game.world.each<egg_generator>([&](egg_generator& g) {
        if (g.generator_id == id) g.on = true;
    });
}

EGGFALL_REGISTER_KIND(egg_generator);

}  // namespace eggfall
