// Temporary: the shelf effects and flights are being built on their own branch; until they
// land, each says so in the log instead of acting in silence.
#include "core/game.hpp"
#include "specials/flights.hpp"
#include "specials/shelf_effects.hpp"

namespace eggfall {

namespace {
void pending(Game& game, const char* what) { game.log(std::string(what) + " is not built yet"); }
}  // namespace

void frozen_line(Game& game) { pending(game, "frozen_line"); }
void blinking_scr(Game& game) { pending(game, "blinking_scr"); }
void wave_scr(Game& game) { pending(game, "wave_scr"); }
void broken_linescr(Game& game) { pending(game, "broken_linescr"); }
void wall_scr(Game& game) { pending(game, "wall_scr"); }
void hide_one_line(Game& game) { pending(game, "hide_one_line"); }
void hide_whole_line(Game& game) { pending(game, "hide_whole_line"); }
void hide_random(Game& game) { pending(game, "hide_random"); }
int wall_shelf_at(Game&, double, double, double) { return -1; }
int broken_shelf_at(Game&, const egg_obj_right&, bool, double) { return -1; }
void fly_one_line(Game& game) { pending(game, "fly_one_line"); }
void fly_all_lines(Game& game) { pending(game, "fly_all_lines"); }
void fly_shoe_line(Game& game) { pending(game, "fly_shoe_line"); }
void fly_shoe_two(Game& game) { pending(game, "fly_shoe_two"); }
bool egg_in_flight(Game&) { return false; }

}  // namespace eggfall
