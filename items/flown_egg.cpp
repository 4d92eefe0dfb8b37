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
    special = false;
    special_id = 0;
    direction_egg = 0;
    // It takes its aim, and its item, one frame later.
    alarms[0] = 1;
}

Instance* FlownEgg::target(Game& game) {
    if (Instance* basket = game.world.first<Basket>()) return basket;
    return special_hooks(game).big_basket(game);
}

bool FlownEgg::aim(Game& game) {
    Instance* basket = target(game);
    if (!basket) return false;
    circlex = (basket->x + x) / 2;
    circley = (basket->y + y) / 2;
    radius = std::hypot(basket->x - x, basket->y - y);
    t = std::atan2(y - circley, x - circlex);
    aimed_ = true;
    aimed_at_ = basket->id();
    turned_ = 0;
    return true;
}

void FlownEgg::alarm(Game& game, int slot) {
    if (slot != 0) return;
    aim(game);
    if (special) {
        L = make_item(game, static_cast<int>(special_id), x, y - kItemAbove, true)->id();
    }
}

void FlownEgg::step(Game& game) {
    if (!aimed_ && !aim(game)) return;
    // The basket it aimed at was replaced (the big basket came or went), or it turned past
    // the basket without meeting it: it sets out again toward the basket that is out now,
    // so every flight ends and the basket lock is released.
    if (!game.world.find(aimed_at_) || turned_ > kGiveUpTurn) aim(game);

    x = circlex + (radius / 2) * std::cos(t);
    y = circley + (radius / 2) * std::sin(t);
    // Seen with y growing downward: from the left clockwise, from the right anticlockwise.
    t += direction_egg == -1 ? kTurn : -kTurn;
    turned_ += kTurn;

    World& w = game.world;
    Instance* big = special_hooks(game).big_basket(game);
    if (w.at_point<Basket>(x, y) ||
        (big && big->collision_sprite() && World::box_of(*big).contains(x, y))) {
        w.destroy(this);
        ++game.state.caught;
        if (special) {
            // The item acts on the shelf of the last item an egg caught.
            if (auto* item = w.find<Item>(L)) {
                // A flight that ends within ten frames still brings an item that acts.
                if (item->alarm_running(0) && item->kind != sp_surprise) {
                    item->value = special_value(item->kind);
                    item->alarms[0] = -1;
                }
                special_scr(game, *item);
                w.destroy(item);
            }
        }
        return;
    }
    if (special) ride_item(game, L, x, y, kItemAbove);
}

void FlownEgg::fields(FieldVisitor& v) {
    v.field("special", special);
    v.field("special_id", special_id);
    field_id(v, "L", L);
    v.field("direction_egg", direction_egg);
    v.field("circlex", circlex);
    v.field("circley", circley);
    v.field("radius", radius);
    v.field("t", t);
}

EGGFALL_REGISTER_KIND(FlownEgg);

}  // namespace eggfall
