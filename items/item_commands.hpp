#pragma once
// Script commands that put special items into play by hand, for tests and for reproducing a
// report: the same paths the game's own attach rules and catch take.

#include <string>

namespace eggfall {

class Game;
class Egg;

// Gives the egg an item of the kind as the attach rules do: made over the egg, hidden until
// the egg shows, its value (or a surprise's cycling) 10 frames later. False, with the
// reason, for a kind outside 0..24 or an egg that already carries an item.
bool attach_command(Game& game, Egg& egg, int kind, std::string& error);

// Runs the catch of an egg of the shelf carrying a fresh item of the kind, its value set:
// a surprise resolves, catch_shelf = shelf, the dispatch (and its save), then the egg
// counts itself. False, with the reason, for a kind or shelf out of range.
bool catch_command(Game& game, int kind, int shelf, std::string& error);

}  // namespace eggfall
