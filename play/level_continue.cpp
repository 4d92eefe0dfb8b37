#include "play/level_continue.hpp"

#include "core/game.hpp"
#include "play/button_level_obj.hpp"
#include "play/fail1_obj.hpp"

namespace eggfall {

void level_continue(Game& game) {
    GameState& gs = game.state;
    World& w = game.world;
    gs.stop = false;
    gs.time = kContinueSeconds * F;
    w.destroy_all<fail1_obj>();
    w.destroy_all<button_level_obj>();
    w.unfreeze_all();
    game.play_music("levelsong", 10);
}

}  // namespace eggfall
