#include "items/item_choice.hpp"

#include <array>
#include <string>

#include "core/game.hpp"
#include "data/item_tables.hpp"
#include "items/item.hpp"
#include "meta/lives.hpp"

namespace eggfall {

namespace {

bool rejected(Game& game, int kind, bool cloud) {
    const GameState& gs = game.state;
    if (kind == item_life && gs.lives >= kFullLives) return true;
    if (kind == item_lose_five && gs.caught < 5) return true;
    if (kind == item_lose_twenty && gs.caught < 40) return true;
    if ((kind == item_hide_end || kind == item_hide_shelf) && cloud) return true;
    return false;
}

}  // namespace

bool cloud_out(Game& game) {
    CloudWatch* watch = game.service<CloudWatch>();
    return watch && watch->cloud_out(game);
}

int draw_pool_kind(Game& game) {
    const std::span<const int> pool = item_pool(game.state.level);
    if (pool.empty()) return item_coins;
    const bool cloud = cloud_out(game);
    // Redrawing until a kind passes is a uniform draw among the entries that pass; drawing
    // among those at once gives the same odds and cannot loop on a list where none passes.
    std::array<int, kMaxListKinds> allowed{};
    int n = 0;
    for (int k : pool)
        if (n < kMaxListKinds && !rejected(game, k, cloud)) allowed[n++] = k;
    if (n == 0) {
        game.log("draw_pool_kind: no kind of level " + std::to_string(game.state.level) +
                 " passes the redraw rules; using item_coins");
        return item_coins;
    }
    return allowed[game.rng.below(n)];
}

int draw_surprise_kind(Game& game) {
    std::span<const int> list = surprise_list(game.state.level);
    if (list.empty()) {
        // Only a hand-made surprise reaches a level without a list; it turns like the first.
        game.log("draw_surprise_kind: level " + std::to_string(game.state.level) +
                 " has no surprise list; using the list of level 91");
        list = surprise_list(91);
    }
    return list[game.rng.below(static_cast<int>(list.size()))];
}

}  // namespace eggfall
