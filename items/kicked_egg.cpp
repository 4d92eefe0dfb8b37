#include "items/kicked_egg.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/game.hpp"
#include "items/item.hpp"
#include "items/item_dispatch.hpp"
#include "items/left_broken_shelf.hpp"
#include "items/normal_shelf.hpp"
#include "items/right_broken_shelf.hpp"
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
// An egg whose circle misses its landing shelf (it can meet that shelf's height only past its
// inner end) would circle for the rest of the level. After this much turning while that shelf
// was there to land on, it takes whichever shelf of that side it meets...
constexpr double kFullTurn = 2 * std::numbers::pi;
// ... and if a further turn meets none, it drops where it is and falls as an egg of its shelf.
constexpr double kLastTurn = 2 * kFullTurn;

// The id of a shelf of kind Shelf that holds the point, -1 for none; `only` picks one id.
template <class Shelf>
int shelf_at(Game& game, double px, double py, int only = -1) {
    int hit = -1;
    game.world.each<Shelf>([&](Shelf& s) {
        if (hit < 0 && (only < 0 || s.shelf == only) && s.collision_sprite() &&
            point_in_polygon(World::placed(s).poly, px, py))
            hit = s.shelf;
    });
    return hit;
}
}  // namespace

void KickedEgg::create(Game&) {
    set_look("spr_kicked_egg", 0, 0);
    has_item = false;
    item_kind = 0;
    side = 0;
    from_shelf = 0;
    alarms[0] = 1;
}

void KickedEgg::alarm(Game& game, int slot) {
    if (slot != 0) return;
    const double mid = game.state.VIEW_WIDTH / 2;
    Instance* basket = game.world.first<Basket>();
    if (!basket) basket = item_hooks(game).big_basket(game);
    centre_x = mid;
    // Without any basket the circle's centre stays at the egg's own height.
    centre_y = basket ? (basket->y + y) / 2 : y;
    diameter = side == 1 ? 2 * (x - mid) : 2 * (mid - x);
    circle_angle = std::atan2(y - centre_y, x - centre_x);
    aimed_ = true;
    if (has_item)
        item = make_item(game, static_cast<int>(item_kind), x, y - kItemAbove, true)->id();
}

int KickedEgg::across() const { return side == 1 ? from_shelf - 2 : from_shelf + 2; }

int KickedEgg::landing(Game& game, double& lx, double& ly) {
    // Only the shelf of the same height across: 2 lands on 0, 3 on 1, 0 on 2, 1 on 3; after a
    // full turn that missed it, any shelf of that side, broken or not.
    const int target = across();
    const bool any = turned_ >= kFullTurn;
    const auto meets = [&](double px, double py) {
        if (side == 1) {
            int s = shelf_at<LeftShelf>(game, px, py, any ? -1 : target);
            if (s < 0 && any) s = shelf_at<LeftBrokenShelf>(game, px, py);
            return s;
        }
        int s = shelf_at<RightShelf>(game, px, py, any ? -1 : target);
        if (s < 0 && any) s = shelf_at<RightBrokenShelf>(game, px, py);
        return s;
    };
    const double fx = prev_x_, fy = prev_y_;
    const double dist = moved_ ? std::hypot(x - fx, y - fy) : 0;
    const int steps = std::max(1, static_cast<int>(std::ceil(dist / kProbeStep)));
    for (int i = moved_ ? 1 : steps; i <= steps; ++i) {
        const double k = static_cast<double>(i) / steps;
        const double px = moved_ ? fx + (x - fx) * k : x;
        const double py = moved_ ? fy + (y - fy) * k : y;
        const int hit = meets(px, py + kFeet);
        if (hit >= 0) {
            lx = px;
            ly = py;
            return hit;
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
    // Met no shelf in a further whole turn either (no layout gives this): it drops here and
    // falls as an egg of its landing shelf, to be caught or broken like any other.
    if (turned_ >= kLastTurn) {
        land(game, across(), x, y);
        return;
    }
    // A broken landing shelf is not found: the egg goes round again until the shelf is back.
    // Only turns made while it could have landed count toward giving up on it.
    prev_x_ = x;
    prev_y_ = y;
    moved_ = true;
    x = centre_x + (diameter / 2) * std::cos(circle_angle);
    y = centre_y + (diameter / 2) * std::sin(circle_angle);
    circle_angle += side == 1 ? -kTurn : kTurn;
    if (normal_shelf(game, across())) turned_ += kTurn;
    if (has_item) ride_item(game, item, x, y, kItemAbove);
}

void KickedEgg::land(Game& game, int shelf, double lx, double ly) {
    World& w = game.world;
    auto* egg = w.create<Egg>(lx, ly);
    egg->shelf = shelf;
    egg->from_kick = true;
    if (has_item) give_item(game, *egg, static_cast<int>(item_kind));
    if (auto* carried = w.find<Item>(item)) w.destroy(carried);
    w.destroy(this);
}

void KickedEgg::fields(FieldVisitor& v) {
    v.field("has_item", has_item);
    v.field("item_kind", item_kind);
    field_id(v, "item", item);
    v.field("side", side);
    v.field("from_shelf", from_shelf);
    v.field("centre_x", centre_x);
    v.field("centre_y", centre_y);
    v.field("diameter", diameter);
    v.field("circle_angle", circle_angle);
}

EGGFALL_REGISTER_KIND(KickedEgg);

}  // namespace eggfall
