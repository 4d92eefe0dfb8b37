#pragma once
// Map pages: which page holds a level, and going there.

#include <string>

namespace eggfall {

class Game;

// The map page that holds `level` (map for 1-30, map1 for 31-60, ..., map16 for 481-511),
// or an empty name for a level outside 1-511.
std::string map_page_of_level(int level);
// Opens the map page of the current level.
void goto_level_page(Game& game);

}  // namespace eggfall
