#include "play/autoplayer.hpp"

#include <algorithm>
#include <array>
#include <optional>

#include "core/game.hpp"
#include "play/basket_location.hpp"
#include "play/basket_obj.hpp"
#include "play/bottom_obj.hpp"
#include "play/egg_obj_right.hpp"
#include "play/line_obj_left.hpp"
#include "play/line_obj_right.hpp"
#include "play/special_hooks.hpp"

namespace eggfall {

namespace {

// Frames looked ahead: enough for an egg to roll a whole shelf at the slowest speed.
constexpr int kHorizon = 480;
// The basket in side-zone mode stands this far below its catching position.
constexpr double kHeldBelow = 5;

struct Windows {
    std::array<std::optional<Box>, 4> box;
    std::array<std::optional<double>, 4> shelf_end;  // x of each shelf's inner end
};

std::optional<Box> intersect(const Box& a, const Box& b) {
    Box r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
    if (r.left > r.right || r.top > r.bottom) return std::nullopt;
    return r;
}

Box moved(const Box& b, double dx, double dy) {
    return {b.left + dx, b.top + dy, b.right + dx, b.bottom + dy};
}

// Where an egg's point is caught: inside the catching position and inside the basket as
// it would stand there.
Windows catch_windows(Game& game) {
    World& w = game.world;
    Windows out;
    Instance* basket = w.first<basket_obj>();
    if (game.state.bigbasket) basket = special_hooks(game).big_basket(game);
    w.each<basket_location>([&](basket_location& loc) {
        if (loc.location_id < 0 || loc.location_id > 3) return;
        const Box at = World::box_of(loc);
        if (!basket) {
            out.box[loc.location_id] = at;
            return;
        }
        const double bx = game.state.bigbasket ? game.state.VIEW_WIDTH / 2 : loc.x;
        const Box b = moved(World::box_of(*basket), bx - basket->x, loc.y + kHeldBelow - basket->y);
        out.box[loc.location_id] = intersect(at, b);
    });
    w.each<line_obj_left>([&](line_obj_left& s) {
        if (s.shelf_id >= 0 && s.shelf_id < 4) out.shelf_end[s.shelf_id] = s.x;
    });
    w.each<line_obj_right>([&](line_obj_right& s) {
        if (s.shelf_id >= 0 && s.shelf_id < 4) out.shelf_end[s.shelf_id] = s.x;
    });
    return out;
}

}  // namespace

std::vector<EggArrival> predict_arrivals(Game& game) {
    std::vector<EggArrival> out;
    const Windows win = catch_windows(game);
    const double ground = game.state.VIEW_HEIGHT - kEggGroundAbove;
    game.world.each<egg_obj_right>([&](egg_obj_right& egg) {
        // Frozen eggs and eggs held at a wall are not on their way.
        if (egg.frozen || egg.stop || egg.item_destroy) return;
        if (egg.egg_id < 0 || egg.egg_id > 3 || !win.box[egg.egg_id]) return;
        const Box& box = *win.box[egg.egg_id];
        const bool left = egg.egg_id <= 1;
        const double half_width =
            egg.collision_sprite() ? (World::box_of(egg).right - World::box_of(egg).left) / 2 : 10;
        const std::optional<double> end = win.shelf_end[egg.egg_id];
        const double speed = egg_roll_speed(game, egg);
        double x = egg.x, y = egg.y;
        EggArrival a{egg.id(), egg.egg_id, -1, -1};
        for (int k = 1; k <= kHorizon; ++k) {
            // The egg rolls until its trailing edge has passed the shelf's inner end.
            const bool rolling = end && (left ? x - half_width < *end : x + half_width > *end);
            if (rolling) {
                x += left ? speed : -speed;
                y += speed / kEggSlope;
            } else {
                y += speed + kEggFallExtra;
            }
            if (box.contains(x, y)) {
                if (a.enter < 0) a.enter = k;
                a.leave = k;
            } else if (a.enter >= 0 || y > box.bottom || y > ground) {
                break;
            }
        }
        if (a.enter >= 0) out.push_back(a);
    });
    return out;
}

int autoplay_choice(const std::vector<EggArrival>& arrivals) {
    const EggArrival* best = nullptr;
    // Catching takes one frame in the window, so among the eggs already there the one that
    // leaves first goes first; the others are still there afterwards.
    for (const EggArrival& a : arrivals)
        if (a.enter <= 1 && (!best || a.leave < best->leave)) best = &a;
    if (!best) {
        for (const EggArrival& a : arrivals)
            if (!best || a.enter < best->enter || (a.enter == best->enter && a.leave < best->leave))
                best = &a;
    }
    return best ? best->position : -1;
}

void autoplay_step(Game& game, InputFrame& input) {
    if (game.world.room() != "levels") return;
    const GameState& gs = game.state;
    if (gs.nomovebasket) return;
    const int want = autoplay_choice(predict_arrivals(game));
    if (want < 0) return;
    // Only a change of target needs input; the side zone holds the basket from then on.
    const bool held = !gs.move_by_tap && gs.moveto && gs.movetoid == want;
    if (held) return;
    game.world.each<bottom_obj>([&](bottom_obj& zone) {
        if (zone.bot_id == want) input.presses.push_back({zone.x, zone.y});
    });
}

}  // namespace eggfall
