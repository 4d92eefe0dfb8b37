/*
 * Lists the timed item effects now running by scanning the world and the game state afresh on each
 * call. The time left is read where each effect counts it: in an alarm, a frames_left field, the
 * egg generators or the basket spots. The figures are gathered in tables indexed by kind, which
 * merges several instances of one kind, and are then copied out in kind order.
 */
#include "items/running_effects.hpp"

#include <algorithm>

#include "core/game.hpp"
#include "items/big_basket.hpp"
#include "items/effect_times.hpp"
#include "items/item.hpp"
#include "items/left_broken_shelf.hpp"
#include "items/left_cloud.hpp"
#include "items/mixed_speeds.hpp"
#include "items/right_broken_shelf.hpp"
#include "items/right_cloud.hpp"
#include "items/wall.hpp"
#include "play/basket_spot.hpp"
#include "play/egg_generator.hpp"

namespace eggfall {

namespace {
// The lengths the effects start with.
constexpr int kExtraBasketFrames = 180;
constexpr int kBigBasketFrames = 300;
// The same 500 that MixedSpeeds starts frames_left from in its own file; change both together, or
// time left and whole length no longer match.
constexpr int kMixedSpeedFrames = 500;
constexpr int kFreezeFrames = 200;
constexpr int kBlinkFrames = 200;
// Has to equal the count that start_wave() loads into wave_left.
constexpr int kWaveFrames = 150;
// Every cloud kind shows as the cloud row's icon.
constexpr int kCloudIcon = item_hide_shelf;

// The frames an instance has until its alarm ends it.
int alarm_left(const Instance& i, int slot) { return std::max(0, i.alarms[slot]); }
}  // namespace

int list_running_effects(Game& game, RunningEffect* out, int capacity) {
    // The longest time left of each kind, 0 for a kind not running.
    int left[kItemKinds] = {};
    int total[kItemKinds] = {};
    // Keeps the longest time when a kind is noted more than once: broken shelves with 120 and 250
    // frames left give one entry of 250.
    auto note = [&](int kind, int frames, int length) {
        left[kind] = std::max(left[kind], frames);
        total[kind] = length;
    };
    World& w = game.world;
    const GameState& gs = game.state;
    if (gs.extra_baskets_out) {
        // The first place to run out ends them all.
        int least = kExtraBasketFrames;
        w.each<BasketSpot>([&](BasketSpot& s) { least = std::min(least, s.extra_basket_left); });
        note(item_extra_baskets, least, kExtraBasketFrames);
    }
    w.each<Wall>([&](Wall& x) { note(item_wall, alarm_left(x, 0), kWallFrames); });
    w.each<MixedSpeeds>(
        [&](MixedSpeeds& m) { note(item_mixed_speeds, m.frames_left, kMixedSpeedFrames); });
    w.each<LeftBrokenShelf>(
        [&](LeftBrokenShelf& s) { note(item_broken_shelf, alarm_left(s, 0), kBrokenShelfFrames); });
    w.each<RightBrokenShelf>([&](RightBrokenShelf& s) {
        note(item_broken_shelf, alarm_left(s, 0), kBrokenShelfFrames);
    });
    w.each<EggGenerator>([&](EggGenerator& g) {
        if (g.frozen) note(item_frozen_shelf, g.frozen_left, kFreezeFrames);
        if (g.blink) note(item_blink, g.blink_left, kBlinkFrames);
        if (g.wave_on) note(item_wave, g.wave_left, kWaveFrames);
    });
    w.each<BigBasket>(
        [&](BigBasket& b) { note(item_big_basket, b.frames_left, kBigBasketFrames); });
    w.each<LeftCloud>([&](LeftCloud& c) { note(kCloudIcon, alarm_left(c, 0), kCloudFrames); });
    w.each<RightCloud>([&](RightCloud& c) { note(kCloudIcon, alarm_left(c, 0), kCloudFrames); });

    int n = 0;
    // When more kinds run than fit, the highest-numbered ones are left out; a capacity of 0 writes
    // nothing.
    for (int kind = 0; kind < kItemKinds && n < capacity; ++kind) {
        if (left[kind] <= 0) continue;
        out[n++] = RunningEffect{kind, left[kind], total[kind]};
    }
    return n;
}

}  // namespace eggfall
