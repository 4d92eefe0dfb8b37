#include "play/egg_generator.hpp"

#include "core/game.hpp"
#include "data/level_table.hpp"
#include "play/egg.hpp"
#include "play/egg_spacing.hpp"

namespace eggfall {

void EggGenerator::create(Game&) {
    set_look("spr_egg_generator", 0, 0);
    visible = false;
}

template <class Fn>
void EggGenerator::each_own_egg(Game& game, Fn&& fn) {
    // The shelf's eggs are those whose id is this shelf's now: eggs change shelf on a broken one.
    game.world.each<Egg>([&](Egg& e) {
        if (e.egg_id == generator_id) fn(e);
    });
}

void EggGenerator::step(Game& game) {
    GameState& gs = game.state;

    if (frozen && frozen_counter > 0) --frozen_counter;
    if (blink && blink_counter > 0) --blink_counter;
    if (wavego && wave_counter > 0) --wave_counter;

    // In the last 50 frames of a freeze the shelf's eggs flicker between frozen and plain.
    if (frozen && frozen_counter > 0 && frozen_counter <= 50) {
        each_own_egg(game, [](Egg& e) { e.image_index = e.frame() == 2 ? 0 : 2; });
    }
    if (frozen_counter <= 0) {
        frozen = false;
        frozen_counter = 200;
        each_own_egg(game, [](Egg& e) {
            e.frozen = false;
            e.image_index = 0;
        });
    }
    if (blink_counter <= 0) {
        blink = false;
        blink_counter = 200;
        each_own_egg(game, [](Egg& e) {
            e.blink = false;
            e.alarms[1] = -1;
            e.visible = true;
        });
    }
    if (wave_counter <= 0) {
        wavego = false;
        wave_counter = 150;
    }

    if (!on && !wavego) return;

    // The spacing follows this very frame's speed, so a wave change shows at once.
    spaceggs_scr(game);
    const int S = gs.burst_spacing;

    if (wavego && !alarm_running(1)) alarms[1] = S;

    if (!alarm_running(1) && !wavego) {
        const int level = gs.record_level();
        const int wave = gs.wave >= 0 && gs.wave < kWaves ? gs.wave : 0;
        const int k = level_table()[level].wave_bursts[wave];
        if (seq >= k) {
            on = false;
            seq = 0;
            if (!alarm_running(2)) alarms[2] = level_table()[level].wave_pauses[wave];
        } else {
            ++seq;
            alarms[1] = S;
        }
    }
}

void EggGenerator::alarm(Game& game, int slot) {
    GameState& gs = game.state;
    if (slot == 1) {
        // A frozen hen's turn passes empty; a stopped level lays nothing but keeps its turns.
        if (frozen || gs.stopped) return;
        auto* egg = game.world.create<Egg>(x, y);
        egg->egg_id = generator_id;
        egg->visible = false;
        if (wavego) egg->image_index = 3;
        if (blink) egg->blink = true;
    } else if (slot == 2) {
        gs.laying_shelf = game.rng.below(4);
        switch_on_generator(game, gs.laying_shelf);
    }
}

void EggGenerator::fields(FieldVisitor& v) {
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
    game.world.each<EggGenerator>([&](EggGenerator& g) {
        if (g.generator_id == id) g.on = true;
    });
}

EGGFALL_REGISTER_KIND(EggGenerator);

}  // namespace eggfall
