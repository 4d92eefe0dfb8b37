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
        if (e.shelf == shelf) fn(e);
    });
}

void EggGenerator::step(Game& game) {
    GameState& gs = game.state;

    if (frozen && frozen_left > 0) --frozen_left;
    if (blink && blink_left > 0) --blink_left;
    if (wave_on && wave_left > 0) --wave_left;

    // In the last 50 frames of a freeze the shelf's eggs flicker between frozen and plain.
    if (frozen && frozen_left > 0 && frozen_left <= 50) {
        each_own_egg(game, [](Egg& e) { e.image_index = e.frame() == 2 ? 0 : 2; });
    }
    if (frozen_left <= 0) {
        frozen = false;
        frozen_left = 200;
        each_own_egg(game, [](Egg& e) {
            e.frozen = false;
            e.image_index = 0;
        });
    }
    if (blink_left <= 0) {
        blink = false;
        blink_left = 200;
        each_own_egg(game, [](Egg& e) {
            e.blink = false;
            e.alarms[1] = -1;
            e.visible = true;
        });
    }
    if (wave_left <= 0) {
        wave_on = false;
        wave_left = 150;
    }

    if (!laying && !wave_on) return;

    // The spacing follows this very frame's speed, so a wave change shows at once.
    set_burst_spacing(game);
    const int S = gs.burst_spacing;

    if (wave_on && !alarm_running(1)) alarms[1] = S;

    if (!alarm_running(1) && !wave_on) {
        const int level = record_level(gs);
        const int wave = gs.wave >= 0 && gs.wave < kWaves ? gs.wave : 0;
        const int k = level_table()[level].wave_bursts[wave];
        if (laid >= k) {
            laying = false;
            laid = 0;
            if (!alarm_running(2)) alarms[2] = level_table()[level].wave_pauses[wave];
        } else {
            ++laid;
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
        egg->shelf = shelf;
        egg->visible = false;
        if (wave_on) egg->image_index = 3;
        if (blink) egg->blink = true;
    } else if (slot == 2) {
        gs.laying_shelf = game.rng.below(4);
        give_laying_turn(game, gs.laying_shelf);
    }
}

void EggGenerator::fields(FieldVisitor& v) {
    v.field("shelf", shelf);
    v.field("laying", laying);
    v.field("laid", laid);
    v.field("frozen", frozen);
    v.field("frozen_left", frozen_left);
    v.field("blink", blink);
    v.field("blink_left", blink_left);
    v.field("wave_on", wave_on);
    v.field("wave_left", wave_left);
}

void give_laying_turn(Game& game, int id) {
    game.world.each<EggGenerator>([&](EggGenerator& g) {
        if (g.shelf == id) g.laying = true;
    });
}

EGGFALL_REGISTER_KIND(EggGenerator);

}  // namespace eggfall
