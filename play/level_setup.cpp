/*
 * Prepares a play of a level at creation, then leaves the first laying turn to alarm 0, set to
 * 100, which draws one of the four shelves at random. Each step also tries to release the basket
 * lock.
 */
#include "play/level_setup.hpp"

#include "core/game.hpp"
#include "play/egg_generator.hpp"
#include "play/item_hooks.hpp"
#include "play/reveal_marker.hpp"

namespace eggfall {

void LevelSetup::create(Game& game) {
    GameState& gs = game.state;
    reset_play_state(gs);
    alarms[0] = 100;
    game.randomize();
    game.world.create<RevealMarker>(gs.VIEW_WIDTH - 50, gs.VIEW_HEIGHT / 2);
    game.world.create<RevealMarker>(50, gs.VIEW_HEIGHT / 2);
    game.ads.hide_banner();
}

void LevelSetup::alarm(Game& game, int slot) {
    if (slot != 0) return;
    game.state.laying_shelf = game.rng.below(4);
    give_laying_turn(game, game.state.laying_shelf);
}

void LevelSetup::step(Game& game) { release_basket_lock(game); }

void release_basket_lock(Game& game) {
    GameState& gs = game.state;
    // The flight query goes through the item hooks, so in a game without items it is false and
    // only extra_baskets_out can hold the lock.
    if (gs.basket_locked && !item_hooks(game).egg_in_flight(game) && !gs.extra_baskets_out)
        gs.basket_locked = false;
}

EGGFALL_REGISTER_KIND(LevelSetup);

}  // namespace eggfall
