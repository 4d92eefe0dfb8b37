#include "items/kicked_egg.hpp"

#include <algorithm>
#include <cmath>

#include "core/game.hpp"
#include "items/item.hpp"
#include "items/item_dispatch.hpp"
#include "play/basket.hpp"
#include "play/egg.hpp"
#include "play/item_hooks.hpp"
#include "play/left_shelf.hpp"
#include "play/right_shelf.hpp"

namespace eggfall {

namespace {
constexpr double kTurn = 0.06;
constexpr double kItemAbove = 55;
// The egg lands when the point this far below it is on the shelf.
constexpr double kFeet = 20;
// The landing point is looked for along the whole last move, at least this often: at full
// speed an egg moves farther in a frame than a shelf is thick, and would fly through it.
constexpr double kProbeStep = 3;

template <class Shelf>
bool on_shelf(Game& game, int shelf, double px, double py) {
    bool hit = false;
    game.world.each<Shelf>([&](Shelf& s) {
        if (!hit && s.shelf_id == shelf && s.collision_sprite())
            hit = point_in_polygon(World::placed(s).poly, px, py);
    });
    return hit;
}
}  // namespace

void KickedEgg::create(Game&) {
    set_look("spr_kicked_egg", 0, 0);
    special = false;
    special_id = 0;
    egg_dir = 0;
    egg_id = 0;
    alarms[0] = 1;
}

void KickedEgg::alarm(Game& game, int slot) {
    if (slot != 0) return;
    const double mid = game.state.VIEW_WIDTH / 2;
    Instance* basket = game.world.first<Basket>();
    if (!basket) basket = special_hooks(game).big_basket(game);
    circlex = mid;
    // Without any basket the circle's centre stays at the egg's own height.
    circley = basket ? (basket->y + y) / 2 : y;
    radius = egg_dir == 1 ? 2 * (x - mid) : 2 * (mid - x);
    t = std::atan2(y - circley, x - circlex);
    aimed_ = true;
    if (special) L = make_item(game, static_cast<int>(special_id), x, y - kItemAbove, true)->id();
}

int KickedEgg::landing(Game& game, double& lx, double& ly) {
    // Only the shelf of the same height across: 2 lands on 0, 3 on 1, 0 on 2, 1 on 3.
    const int across = egg_dir == 1 ? egg_id - 2 : egg_id + 2;
    const double fx = prev_x_, fy = prev_y_;
    const double dist = moved_ ? std::hypot(x - fx, y - fy) : 0;
    const int steps = std::max(1, static_cast<int>(std::ceil(dist / kProbeStep)));
    for (int i = moved_ ? 1 : steps; i <= steps; ++i) {
        const double k = static_cast<double>(i) / steps;
        const double px = moved_ ? fx + (x - fx) * k : x;
        const double py = moved_ ? fy + (y - fy) * k : y;
        const bool hit = egg_dir == 1 ? on_shelf<LeftShelf>(game, across, px, py + kFeet)
                                      : on_shelf<RightShelf>(game, across, px, py + kFeet);
        if (hit) {
            lx = px;
            ly = py;
            return across;
        }
    }
    return -1;
}

void KickedEgg::step(Game& game) {
    if (!aimed_) return;
    double lx = x, ly = y;
    const int shelf = landing(game, lx, ly);
    if (shelf >= 0) {
        land(game, shelf, lx, ly);
        return;
    }
    // A broken landing shelf is not found: the egg goes round again until the shelf is back.
    prev_x_ = x;
    prev_y_ = y;
    moved_ = true;
    x = circlex + (radius / 2) * std::cos(t);
    y = circley + (radius / 2) * std::sin(t);
    t += egg_dir == 1 ? -kTurn : kTurn;
    if (special) ride_item(game, L, x, y, kItemAbove);
}

void KickedEgg::land(Game& game, int shelf, double lx, double ly) {
    World& w = game.world;
    auto* egg = w.create<Egg>(lx, ly);
    egg->egg_id = shelf;
    egg->fromflying_egg = true;
    if (special) give_item(game, *egg, static_cast<int>(special_id));
    if (auto* item = w.find<Item>(L)) w.destroy(item);
    w.destroy(this);
}

void KickedEgg::fields(FieldVisitor& v) {
    v.field("special", special);
    v.field("special_id", special_id);
    field_id(v, "L", L);
    v.field("egg_dir", egg_dir);
    v.field("egg_id", egg_id);
    v.field("circlex", circlex);
    v.field("circley", circley);
    v.field("radius", radius);
    v.field("t", t);
}

EGGFALL_REGISTER_KIND(KickedEgg);

}  // namespace eggfall
