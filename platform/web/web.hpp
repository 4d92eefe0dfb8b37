#pragma once
// What the browser backend offers the front end: the game in the page's canvas, driven by
// the browser's animation frames. The game reaches it only as a GameHost.

#include <functional>
#include <string>

#include "platform/api.hpp"

namespace eggfall {

struct WebConfig {
    // The game's state as one line of JSON, for the page's test hooks; may be empty.
    std::function<std::string()> describe;
};

// Starts the game in the page and hands the loop to the browser. Returns only if the page
// has nothing to draw on.
int run_web(const WebConfig& config, GameHost& game);

}  // namespace eggfall
