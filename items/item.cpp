#include "items/item.hpp"

#include <string>

#include "core/game.hpp"
#include "items/item_choice.hpp"

namespace eggfall {

namespace {
constexpr int kValueDelay = 10;
// A surprise shows the next picture of the strip every 4 frames.
constexpr double kSurpriseSpeed = 0.25;
}  // namespace

double item_value(int kind) {
    switch (kind) {
        case item_coins:
            return 5;
        case item_life:
            return 1;
        case item_time:
            return 5 * F;
        case item_x2:
            return 2;
        case item_x3:
            return 3;
        case item_x9:
            return 9;
        case item_x99:
            return 99;
        case item_lose_five:
            return 5;
        case item_lose_twenty:
            return 20;
        default:
            return 0;
    }
}

void Item::create(Game& game) {
    set_look("spr_item", 0, 5);
    value = 0;
    set_kind(game, draw_pool_kind(game));
    alarms[0] = kValueDelay;
}

void Item::alarm(Game&, int slot) {
    if (slot != 0) return;
    if (kind == item_surprise) image_speed = kSurpriseSpeed;
    else value = item_value(kind);
}

void Item::set_kind(Game& game, int k) {
    if (k < 0 || k >= kItemKinds) {
        game.log("item: kind " + std::to_string(k) + " does not exist; using item_coins");
        k = item_coins;
    }
    kind = k;
    image_index = k;
}

void Item::resolve_surprise(Game& game) {
    if (!surprise_running() && kind != item_surprise) return;
    image_speed = 0;
    alarms[0] = -1;
    set_kind(game, draw_surprise_kind(game));
    value = item_value(kind);
}

void Item::fields(FieldVisitor& v) {
    v.field("kind", kind);
    v.field("value", value);
}

Item* create_pool_item(Game& game, double x, double y) { return game.world.create<Item>(x, y); }

Item* make_item(Game& game, int kind, double x, double y, bool shown) {
    Item* item = create_pool_item(game, x, y);
    item->set_kind(game, kind);
    item->visible = shown;
    return item;
}

bool ride_item(Game& game, InstanceId item, double x, double y, double above) {
    Item* it = game.world.find<Item>(item);
    if (!it) return false;
    it->x = x;
    it->y = y - above;
    return true;
}

EGGFALL_REGISTER_KIND(Item);

}  // namespace eggfall
