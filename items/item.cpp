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

double special_value(int kind) {
    switch (kind) {
        case sp_coins:
            return 5;
        case sp_life:
            return 1;
        case sp_time:
            return 5 * F;
        case sp_x2:
            return 2;
        case sp_x3:
            return 3;
        case sp_x9:
            return 9;
        case sp_x99:
            return 99;
        case sp_drop_five:
            return 5;
        case sp_drop_twenty:
            return 20;
        default:
            return 0;
    }
}

void Item::create(Game& game) {
    set_look("spr_item", 0, 5);
    value = 0;
    set_kind(game, scr_specialchoose(game));
    alarms[0] = kValueDelay;
}

void Item::alarm(Game&, int slot) {
    if (slot != 0) return;
    if (kind == sp_surprise) image_speed = kSurpriseSpeed;
    else value = special_value(kind);
}

void Item::set_kind(Game& game, int k) {
    if (k < 0 || k >= kSpecialKinds) {
        game.log("item: kind " + std::to_string(k) + " does not exist; using sp_coins");
        k = sp_coins;
    }
    kind = k;
    image_index = k;
}

void Item::resolve_surprise(Game& game) {
    if (!surprise_running() && kind != sp_surprise) return;
    image_speed = 0;
    alarms[0] = -1;
    set_kind(game, surprise_specialscr(game));
    value = special_value(kind);
}

void Item::fields(FieldVisitor& v) {
    v.field("kind", kind);
    v.field("value", value);
}

Item* create_special(Game& game, double x, double y) { return game.world.create<Item>(x, y); }

Item* make_item(Game& game, int kind, double x, double y, bool shown) {
    Item* item = create_special(game, x, y);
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
