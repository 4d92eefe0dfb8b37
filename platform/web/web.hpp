#pragma once
// What the browser backend offers the front end: the game in the page's canvas, driven by
// the browser's animation frames. The game reaches it only as a GameHost.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/api.hpp"

namespace eggfall {

struct WebConfig {
    // The game's state as one line of JSON, for the page's test hooks; may be empty.
    std::function<std::string()> describe;
    // The same game and ads in every run; without it, the page's ?seed=N, else the clock.
    std::optional<std::uint64_t> seed;
};

// A seed as the page's address gives it: a whole number of up to 20 digits that fits in 64
// bits; anything else is no seed.
std::optional<std::uint64_t> parse_seed(const std::string& text);

// Starts the game in the page and hands the loop to the browser. Returns only if the page
// has nothing to draw on.
int run_web(const WebConfig& config, GameHost& game);

}  // namespace eggfall
