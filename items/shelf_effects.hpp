#pragma once
// The special items that act on one shelf (or, for hide_random_spots, on a shelf of each side):
// each is one call from the dispatch, made after catch_shelf names the shelf of the catch.

namespace eggfall {

class CloudWatch;
class Game;
class Egg;

void freeze_shelf(Game& game);
void start_blinking(Game& game);
void start_wave(Game& game);
void break_shelf(Game& game);
void put_wall(Game& game);
void hide_shelf_end(Game& game);
void hide_whole_shelf(Game& game);
void hide_random_spots(Game& game);

// What the shelf effects put in an egg's way (the play room asks through its hooks).
// The shelf id of a wall whose box meets the vertical segment x = sx, y1..y2; -1 for none.
int wall_shelf_at(Game& game, double sx, double y1, double y2);
// The same answer from the walls' boxes gathered while no wall comes, goes or is touched.
int wall_shelf_at_gathered(Game& game, double sx, double y1, double y2);
// The shelf id of a broken shelf of the given side that the egg's shape, moved by dx and dy,
// overlaps; -1 for none.
int broken_shelf_at(Game& game, const Egg& egg, bool right_side, double dy, double dx = 0);

// Tells the pool draw whether a cloud is out (app/ provides it to the game).
CloudWatch& cloud_watch();

}  // namespace eggfall
