#pragma once
// The balance report's picture: win rate and mean margin for each map page, both players side by
// side; each player's margin of every level in a grid of pages; the hardest levels framed and
// listed.

#include <vector>

#include "app/balance_report.hpp"
#include "app/png_writer.hpp"

namespace eggfall {

inline constexpr int kBalancePictureWidth = 1600;
inline constexpr int kBalancePictureHeight = 1220;
// Levels framed in the grids and listed beside them.
inline constexpr int kBalanceHardestShown = 10;

// The colour of a margin (-1..1): reds for a lost level (darker the more of the target was
// missing), yellow to green for a won one (greener the more of the clock was left).
std::uint32_t margin_colour(double margin);

RgbImage draw_balance_picture(const BalanceConfig& config, const std::vector<BalanceRun>& runs);

}  // namespace eggfall
