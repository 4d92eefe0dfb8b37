#include "play/hen.hpp"

#include "core/game.hpp"
#include "play/egg_generator.hpp"
#include "play/item_hooks.hpp"

namespace eggfall {

namespace {
// The warning circle sits above the hen, where freshly laid eggs get their items.
constexpr double kWarnRadius = 50;
constexpr double kWarnAbove = 30;
constexpr double kFlapSpeed = 1;
}  // namespace

void Hen::create(Game& game) {
    set_sprite("spr_hen");
    image_speed = 0;
    image_index = 0;
    // The picture faces left, toward the middle for a right-hand hen; the left hens mirror it.
    if (x < game.state.VIEW_WIDTH / 2) image_xscale = -1;
    cackled = false;
}

void Hen::step(Game& game) {
    show_generator_state(game);
    if (item_hooks(game).item_within(game, x, y - kWarnAbove, kWarnRadius)) {
        if (!cackled) start_flapping(game);
    } else {
        cackled = false;
        stop_flapping();
    }
}

void Hen::show_generator_state(Game& game) {
    // Looked up once: a name names one sprite for the whole run.
    static const Sprite* const calm = sprite_named("spr_hen");
    static const Sprite* const frozen_look = sprite_named("spr_hen_frozen");
    static const Sprite* const wave = sprite_named("spr_hen_wave");
    const Sprite* look = calm;
    game.world.each<EggGenerator>([&](EggGenerator& g) {
        if (g.shelf != shelf) return;
        if (g.frozen) look = frozen_look;
        else if (g.wave_on) look = wave;
    });
    // The looks share the flapping frames, so a change keeps her mid-flap.
    if (sprite != look && (!sprite || sprite->name != look->name)) sprite = look;
}

void Hen::start_flapping(Game& game) {
    image_speed = kFlapSpeed;
    game.play_sound("hen_cackle", 0);
    cackled = true;
}

void Hen::stop_flapping() {
    image_speed = 0;
    image_index = 0;
}

void Hen::fields(FieldVisitor& v) {
    v.field("cackled", cackled);
    v.field("shelf", shelf);
}

EGGFALL_REGISTER_KIND(Hen);

}  // namespace eggfall
