#pragma once
// The seventeen map pages by number: page 0 is "map", page k is "map<k>"; page k shows the
// levels 30k + 1 to 30k + 30.

#include <string>

namespace eggfall {

inline constexpr int kMapPages = 17;
inline constexpr int kPageLevels = 30;

std::string map_page_name(int page);
// The page number of a room name, or -1 for a room that is not a map page.
int map_page_index(const std::string& room);

}  // namespace eggfall
