#include "items/item.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/game.hpp"
#include "items/item_choice.hpp"

namespace eggfall {

namespace {
constexpr int kValueDelay = 10;
// A surprise shows the next picture of the strip every 4 frames.
constexpr double kSurpriseSpeed = 0.25;
// One item behind another that it would meet is drawn higher, up to the height of two items.
constexpr double kMostLift = 68;
// More items than this are never out at once (three from the pool, a few multipliers).
constexpr int kMostItemsLooked = 16;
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

void Item::draw(Game& game, Renderer& r) {
    if (!sprite) return;
    // Items nearer the middle of the screen are further along; one that would overlap an item
    // ahead of it steps up over that one, so a close row of them climbs like stairs.
    const double mid = game.state.VIEW_WIDTH / 2;
    const double reach = sprite->width;
    std::array<const Item*, kMostItemsLooked> shown{};
    int n = 0;
    game.world.each<Item>([&](Item& other) {
        if (other.visible && n < kMostItemsLooked) shown[n++] = &other;
    });
    const auto ahead = [&](const Item* a, const Item* b) {
        const double da = std::abs(a->x - mid), db = std::abs(b->x - mid);
        return da < db || (da == db && a->id() < b->id());
    };
    std::sort(shown.begin(), shown.begin() + n, ahead);
    // How far each is lifted: just clear of the top of every item ahead that it would meet.
    std::array<double, kMostItemsLooked> lifts{};
    double lift = 0;
    const double h = sprite->height;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < i; ++j) {
            const double dx = std::abs(shown[j]->x - shown[i]->x);
            const double dy = (shown[j]->y - lifts[j]) - (shown[i]->y - lifts[i]);
            if (dx < reach && std::abs(dy) < h)
                lifts[i] = std::max(lifts[i],
                                    std::min(kMostLift, lifts[j] + h + shown[i]->y - shown[j]->y));
        }
        if (shown[i] == this) lift = lifts[i];
    }
    r.draw_sprite(*sprite, frame(), x, y - lift, image_xscale, image_yscale, image_angle,
                  image_alpha);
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
