/*
 * Opens a play of a level by resetting the play state, placing two markers at half height, 50
 * pixels in from either side, and hiding the banner. Alarm 0, set to 100, later switches on a
 * randomly picked generator. Meanwhile each step runs flight_check to see whether the basket lock
 * can go.
 */
#include "play/globalvariables.hpp"

#include "core/game.hpp"
#include "play/egg_generator.hpp"
#include "play/invisible_egg_obj.hpp"
#include "play/special_hooks.hpp"

namespace eggfall {

void globalvariables::create(Game& game) {
    GameState& gs = game.state;
    reset_play_state(gs);
    alarms[0] = 100;
    game.randomize();
    game.world.create<invisible_egg_obj>(gs.VIEW_WIDTH - 50, gs.VIEW_HEIGHT / 2);
    game.world.create<invisible_egg_obj>(50, gs.VIEW_HEIGHT / 2);
    game.ads.hide_banner();
}

void globalvariables::alarm(Game& game, int slot) {
    if (slot != 0) return;
    game.state.generatoron_id = game.rng.below(4);
    switch_on_generator(game, game.state.generatoron_id);
}

void globalvariables::step(Game& game) { flight_check(game); }

void flight_check(Game& game) {
    GameState& gs = game.state;
    // While nomovebasket is set, move_basket_obj ignores taps; an egg in flight or extra being set
    // keeps it so.
    if (gs.nomovebasket && !special_hooks(game).egg_in_flight(game) && !gs.extra)
        gs.nomovebasket = false;
}

EGGFALL_REGISTER_KIND(globalvariables);

}  // namespace eggfall
