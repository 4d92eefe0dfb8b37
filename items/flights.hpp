#pragma once
// The special items that take eggs off the shelves: flown eggs that travel into the basket
// and kicked eggs that land on the other side. Each is one call from the dispatch.

namespace eggfall {

class Game;

void fly_one_shelf(Game& game);
void fly_all_shelves(Game& game);
void kick_one_shelf(Game& game);
void kick_all_shelves(Game& game);

// A flown egg is on its way to the basket (the basket lock holds while one is).
bool egg_in_flight(Game& game);

}  // namespace eggfall
