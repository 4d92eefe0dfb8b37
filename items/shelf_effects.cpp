// The shelf effects that hand their work to the hen's generator: freezing, blinking and the
// wave. The generator counts them down and ends them.
#include "items/shelf_effects.hpp"

#include "core/game.hpp"
#include "play/egg.hpp"
#include "play/egg_generator.hpp"

namespace eggfall {

namespace {

constexpr int kFrozenLook = 2;
constexpr int kWaveFrames = 150;

template <class Fn>
void each_egg_of(Game& game, int shelf, Fn&& fn) {
    game.world.each<Egg>([&](Egg& e) {
        if (e.shelf == shelf) fn(e);
    });
}

template <class Fn>
void generator_of(Game& game, int shelf, Fn&& fn) {
    game.world.each<EggGenerator>([&](EggGenerator& g) {
        if (g.shelf == shelf) fn(g);
    });
}

}  // namespace

void freeze_shelf(Game& game) {
    const int S = game.state.catch_shelf;
    game.state.frozen_shelf = S;
    // Every egg of the shelf, on it or already falling from its end, stops where it is.
    each_egg_of(game, S, [](Egg& e) {
        e.frozen = true;
        e.image_index = kFrozenLook;
    });
    // A freeze that is running keeps its count: the generator only restarts it once thawed.
    generator_of(game, S, [](EggGenerator& g) { g.frozen = true; });
}

void start_blinking(Game& game) {
    const int S = game.state.catch_shelf;
    game.state.blinking_shelf = S;
    each_egg_of(game, S, [](Egg& e) { e.blink = true; });
    generator_of(game, S, [](EggGenerator& g) { g.blink = true; });
}

void start_wave(Game& game) {
    const int S = game.state.catch_shelf;
    // A wave caught during a wave starts its count again.
    generator_of(game, S, [](EggGenerator& g) {
        g.wave_on = true;
        g.wave_left = kWaveFrames;
    });
}

}  // namespace eggfall
