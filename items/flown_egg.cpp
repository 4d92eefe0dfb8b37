#include "items/flown_egg.hpp"

#include <cmath>
#include <numbers>

#include "core/game.hpp"
#include "items/item.hpp"
#include "items/item_dispatch.hpp"
#include "play/basket.hpp"
#include "play/item_hooks.hpp"

namespace eggfall {

namespace {
constexpr double kTurn = 0.15;  // radians a frame: half a circle in about 21 frames
constexpr double kItemAbove = 25;
// A little past half a turn the egg should be in the basket; if it is not (the basket moved
// or was replaced on the way), it aims again from where it is.
constexpr double kGiveUpTurn = std::numbers::pi + 2 * kTurn;
}  // namespace

void FlownEgg::create(Game&) {
    set_look("spr_flown_egg", 0, 0);
    has_item = false;
    item_kind = 0;
    side = 0;
    // It takes its aim, and its item, one frame later.
    alarms[0] = 1;
}

Instance* FlownEgg::target(Game& game) {
    if (Instance* basket = game.world.first<Basket>()) return basket;
    return item_hooks(game).big_basket(game);
}

bool FlownEgg::aim(Game& game) {
    Instance* basket = target(game);
    if (!basket) return false;
    centre_x = (basket->x + x) / 2;
    centre_y = (basket->y + y) / 2;
    diameter = std::hypot(basket->x - x, basket->y - y);
    circle_angle = std::atan2(y - centre_y, x - centre_x);
    aimed_ = true;
    aimed_at_ = basket->id();
    turned_ = 0;
    return true;
}

void FlownEgg::alarm(Game& game, int slot) {
    if (slot != 0) return;
    aim(game);
    if (has_item) {
        item = make_item(game, static_cast<int>(item_kind), x, y - kItemAbove, true)->id();
    }
}

void FlownEgg::step(Game& game) {
    if (!aimed_ && !aim(game)) return;
    // The basket it aimed at was replaced (the big basket came or went), or it turned past
    // the basket without meeting it: it sets out again toward the basket that is out now,
    // so every flight ends and the basket lock is released.
    if (!game.world.find(aimed_at_) || turned_ > kGiveUpTurn) aim(game);

    x = centre_x + (diameter / 2) * std::cos(circle_angle);
    y = centre_y + (diameter / 2) * std::sin(circle_angle);
    // Seen with y growing downward: from the left clockwise, from the right anticlockwise.
    circle_angle += side == -1 ? kTurn : -kTurn;
    turned_ += kTurn;

    World& w = game.world;
    Instance* big = item_hooks(game).big_basket(game);
    if (w.at_point<Basket>(x, y) ||
        (big && big->collision_sprite() && World::box_of(*big).contains(x, y))) {
        w.destroy(this);
        ++game.state.caught;
        if (has_item) {
            // The item acts on the shelf of the last item an egg caught.
            if (auto* carried = w.find<Item>(item)) {
                // A flight that ends within ten frames still brings an item that acts.
                if (carried->alarm_running(0) && carried->kind != item_surprise) {
                    carried->value = item_value(carried->kind);
                    carried->alarms[0] = -1;
                }
                dispatch_item(game, *carried);
                w.destroy(carried);
            }
        }
        return;
    }
    if (has_item) ride_item(game, item, x, y, kItemAbove);
}

void FlownEgg::fields(FieldVisitor& v) {
    v.field("has_item", has_item);
    v.field("item_kind", item_kind);
    field_id(v, "item", item);
    v.field("side", side);
    v.field("centre_x", centre_x);
    v.field("centre_y", centre_y);
    v.field("diameter", diameter);
    v.field("circle_angle", circle_angle);
}

EGGFALL_REGISTER_KIND(FlownEgg);

}  // namespace eggfall
