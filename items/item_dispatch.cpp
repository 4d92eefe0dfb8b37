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
        game.log("dispatch_item: no basket to show the lost eggs at");
        return false;
    }
    x = at->x;
    y = at->y;
    return true;
}

}  // namespace

void dispatch_item(Game& game, Item& item) {
    GameState& gs = game.state;
    const double value = item.value;
    switch (item.kind) {
        case item_coins:
            gs.coins += static_cast<int>(value);
            gs.coins_earned += static_cast<int>(value);
            break;
        case item_life:
            gs.lives += static_cast<int>(value);
            break;
        case item_time:
            gs.time_left += static_cast<int>(value);
            break;
        case item_extra_baskets:
            extra_baskets(game);
            break;
        case item_fly_shelf:
            fly_one_shelf(game);
            break;
        case item_fly_all:
            fly_all_shelves(game);
            break;
        case item_wall:
            put_wall(game);
            break;
        case item_mixed_speeds:
            mixed_speeds(game);
            break;
        case item_x2:
        case item_x3:
        case item_x9:
        case item_x99:
            // With the catching egg's own count the egg counts `value` eggs.
            gs.caught += std::max(0, static_cast<int>(value) - 1);
            break;
        case item_surprise:
            // A caught surprise has already become another kind.
            break;
        case item_broken_shelf:
            break_shelf(game);
            break;
        case item_frozen_shelf:
            freeze_shelf(game);
            break;
        case item_big_basket:
            big_basket(game);
            break;
        case item_lose_five:
            lose_eggs(game, value);
            show_loss_of_five(game);
            break;
        case item_blink:
            start_blinking(game);
            break;
        case item_wave:
            start_wave(game);
            break;
        case item_lose_twenty:
            lose_eggs(game, value);
            show_loss_of_twenty(game);
            break;
        case item_kick_shelf:
            kick_one_shelf(game);
            break;
        case item_hide_end:
            hide_shelf_end(game);
            break;
        case item_hide_shelf:
            hide_whole_shelf(game);
            break;
        case item_hide_random:
            hide_random_spots(game);
            break;
        case item_kick_all:
            kick_all_shelves(game);
            break;
        default:
            game.log("dispatch_item: item of kind " + std::to_string(item.kind) + " does nothing");
            break;
    }
    // What a special gave is kept at once, not only at the end of the level.
    save_game(game);
}

void take_caught_item(Game& game, Item& item, int shelf) {
    // A surprise turns at the catch, also one caught before it started cycling.
    if (item.surprise_running() || item.kind == item_surprise) {
        item.resolve_surprise(game);
    } else if (item.alarm_running(0)) {
        // Caught before its value was set (an item made right over the basket): it still acts.
        item.value = item_value(item.kind);
        item.alarms[0] = -1;
    }
    game.state.catch_shelf = shelf;
    dispatch_item(game, item);
    game.world.destroy(&item);
}

Item* give_item(Game& game, Egg& egg, int kind) {
    Item* item = make_item(game, kind, egg.x, egg.y - kRideAbove, egg.visible);
    egg.has_item = true;
    egg.item = item->id();
    egg.item_kind = item->kind;
    return item;
}

void show_loss_of_five(Game& game) {
    double x = 0, y = 0;
    if (!show_at(game, x, y)) return;
    game.world.create<LossBurst>(x, y);
    game.world.create<EggDropper>(x, y);
}

void show_loss_of_twenty(Game& game) {
    double x = 0, y = 0;
    if (!show_at(game, x, y)) return;
    game.world.create<LossBurst>(x, y);
    game.world.create<EggDropper>(x, y);
    game.world.create<LossBurst>(x - kSideBurst, y);
    game.world.create<LossBurst>(x + kSideBurst, y);
}

}  // namespace eggfall
