#pragma once
// Which special kinds each level offers (kinds are numbered 0..24, see items/item.hpp):
// the level pools, the surprise lists and the level start board's lists.

#include <span>

namespace eggfall {

// No level's pool or board list holds more than six entries.
inline constexpr int kMaxListKinds = 6;

// The kinds a new item of the level is drawn from, uniformly; an entry listed twice is twice
// as likely. Empty for a level number outside 1..510.
std::span<const int> item_pool(int level);
// The kinds a surprise caught on the level can become; empty below level 91 and above 510.
std::span<const int> surprise_list(int level);
// The kinds the level start board shows, in display order; empty outside 1..510.
std::span<const int> preview_list(int level);
// The first level whose board list holds the kind (the level that shows it as new); 0 for a
// kind no board shows.
int first_board_level(int kind);
// The picture of a kind in the board's icon strip (kinds 0-7 and 12-24); -1 for kinds 8-11,
// which have none.
int preview_icon(int kind);

}  // namespace eggfall
