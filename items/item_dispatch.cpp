#include "items/item_dispatch.hpp"

#include <algorithm>
#include <string>

#include "core/game.hpp"
#include "items/big_basket.hpp"
#include "items/egg_dropper.hpp"
#include "items/extra_basket.hpp"
#include "items/flights.hpp"
#include "items/item.hpp"
#include "items/loss_burst.hpp"
#include "items/mixed_speeds.hpp"
#include "items/shelf_effects.hpp"
#include "meta/save_file.hpp"
#include "play/basket.hpp"
#include "play/basket_spot.hpp"
#include "play/egg.hpp"

namespace eggfall {

namespace {

constexpr int kExtraFrames = 180;
constexpr double kRideAbove = 25;
constexpr double kSideBurst = 20;

void extra_baskets(Game& game) {
    game.state.extra_baskets_out = true;
    game.world.each<BasketSpot>([](BasketSpot& loc) { loc.extra_basket_left = kExtraFrames; });
    game.world.each<ExtraBasket>([](ExtraBasket& b) { b.restart(); });
}

void mixed_speeds(Game& game) {
    World& w = game.world;
    if (MixedSpeeds* old = w.first<MixedSpeeds>()) {
        game.state.mixed_speeds_on = false;
        w.each<Egg>([](Egg& e) { e.image_index = 0; });
        w.destroy(old);
    }
    w.create<MixedSpeeds>(10, 10);
}

void big_basket(Game& game) {
    game.state.big_basket_out = true;
    if (BigBasket* big = game.world.first<BigBasket>()) big->restart();
    else game.world.create<BigBasket>(0, 0);
}

// A loss takes caught eggs away; the count never goes below 0.
void lose_eggs(Game& game, double value) {
    GameState& gs = game.state;
    const int n = static_cast<int>(value);
    gs.loss_size = n;
    gs.caught = std::max(0, gs.caught - n);
}

// Where the lost eggs fall from: the big basket while it is out, else the basket.
bool show_at(Game& game, double& x, double& y) {
    Instance* at = game.world.first<BigBasket>();
    if (!at) at = game.world.first<Basket>();
    if (!at) {
        // The loss itself is in the count; only its show has nowhere to start.
        game.log("special_scr: no basket to show the lost eggs at");
        return false;
    }
    x = at->x;
    y = at->y;
    return true;
}

}  // namespace

void special_scr(Game& game, Item& item) {
    GameState& gs = game.state;
    const double value = item.value;
    switch (item.kind) {
        case sp_coins:
            gs.coins += static_cast<int>(value);
            break;
        case sp_life:
            gs.lives += static_cast<int>(value);
            break;
        case sp_time:
            gs.time_left += static_cast<int>(value);
            break;
        case sp_extra_basket:
            extra_baskets(game);
            break;
        case sp_fly_line:
            fly_one_line(game);
            break;
        case sp_fly_all:
            fly_all_lines(game);
            break;
        case sp_wall:
            wall_scr(game);
            break;
        case sp_mixed_speed:
            mixed_speeds(game);
            break;
        case sp_x2:
        case sp_x3:
        case sp_x9:
        case sp_x99:
            // With the catching egg's own count the egg counts `value` eggs.
            gs.caught += std::max(0, static_cast<int>(value) - 1);
            break;
        case sp_surprise:
            // A caught surprise has already become another kind.
            break;
        case sp_broken_shelf:
            broken_linescr(game);
            break;
        case sp_frozen_shelf:
            frozen_line(game);
            break;
        case sp_big_basket:
            big_basket(game);
            break;
        case sp_drop_five:
            lose_eggs(game, value);
            todrop_scr(game);
            break;
        case sp_blink:
            blinking_scr(game);
            break;
        case sp_wave:
            wave_scr(game);
            break;
        case sp_drop_twenty:
            lose_eggs(game, value);
            todropmany_scr(game);
            break;
        case sp_kick_line:
            fly_shoe_line(game);
            break;
        case sp_hide_one:
            hide_one_line(game);
            break;
        case sp_hide_line:
            hide_whole_line(game);
            break;
        case sp_hide_random:
            hide_random(game);
            break;
        case sp_kick_all:
            fly_shoe_two(game);
            break;
        default:
            game.log("special_scr: item of kind " + std::to_string(item.kind) + " does nothing");
            break;
    }
    // What a special gave is kept at once, not only at the end of the level.
    savescr(game);
}

void catch_special(Game& game, Item& item, int shelf) {
    // A surprise turns at the catch, also one caught before it started cycling.
    if (item.surprise_running() || item.kind == sp_surprise) {
        item.resolve_surprise(game);
    } else if (item.alarm_running(0)) {
        // Caught before its value was set (an item made right over the basket): it still acts.
        item.value = special_value(item.kind);
        item.alarms[0] = -1;
    }
    game.state.catch_shelf = shelf;
    special_scr(game, item);
    game.world.destroy(&item);
}

Item* give_item(Game& game, Egg& egg, int kind) {
    Item* item = make_item(game, kind, egg.x, egg.y - kRideAbove, egg.visible);
    egg.has_item = true;
    egg.item = item->id();
    egg.item_kind = item->kind;
    return item;
}

void todrop_scr(Game& game) {
    double x = 0, y = 0;
    if (!show_at(game, x, y)) return;
    game.world.create<LossBurst>(x, y);
    game.world.create<EggDropper>(x, y);
}

void todropmany_scr(Game& game) {
    double x = 0, y = 0;
    if (!show_at(game, x, y)) return;
    game.world.create<LossBurst>(x, y);
    game.world.create<EggDropper>(x, y);
    game.world.create<LossBurst>(x - kSideBurst, y);
    game.world.create<LossBurst>(x + kSideBurst, y);
}

}  // namespace eggfall
