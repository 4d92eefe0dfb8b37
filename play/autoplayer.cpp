#include "play/autoplayer.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>

#include "core/game.hpp"
#include "play/basket.hpp"
#include "play/basket_spot.hpp"
#include "play/egg.hpp"
#include "play/egg_course.hpp"
#include "play/item_hooks.hpp"
#include "play/left_shelf.hpp"
#include "play/right_shelf.hpp"
#include "play/side_pad.hpp"

namespace eggfall {

namespace {

// An egg rests on what its shape meets this far lower, as the egg itself probes.
constexpr double kRestProbe = 3;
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
Windows catch_windows_of(Game& game, Instance* basket) {
    World& w = game.world;
    Windows out;
    w.each<BasketSpot>([&](BasketSpot& loc) {
        if (loc.spot < 0 || loc.spot > 3) return;
        const Box at = World::box_of(loc);
        if (!basket) {
            out.box[loc.spot] = at;
            return;
        }
        const double bx = game.state.big_basket_out ? game.state.VIEW_WIDTH / 2 : loc.x;
        const Box b = moved(World::box_of(*basket), bx - basket->x, loc.y + kHeldBelow - basket->y);
        out.box[loc.spot] = intersect(at, b);
    });
    w.each<LeftShelf>([&](LeftShelf& s) {
        if (s.shelf >= 0 && s.shelf < 4) out.shelf_end[s.shelf] = s.x;
    });
    w.each<RightShelf>([&](RightShelf& s) {
        if (s.shelf >= 0 && s.shelf < 4) out.shelf_end[s.shelf] = s.x;
    });
    return out;
}

// The windows of this frame: those of the last one while the positions, the shelves and the
// basket stand where they stood (the positions and shelves are the eggs' course).
Windows catch_windows(Game& game) {
    struct Known {
        std::uint64_t gathering = 0;
        const Instance* basket = nullptr;
        const Sprite* shape = nullptr;
        double x = 0, y = 0, xscale = 0, yscale = 0, angle = 0, view_width = 0;
        bool big = false;
        Windows windows;
    };
    Instance* basket = game.world.first<Basket>();
    const bool big = game.state.big_basket_out;
    if (big) basket = item_hooks(game).big_basket(game);
    const std::uint64_t gathering = EggCourse::of(game.world).gathering();
    Known& k = game.world.kept<Known>();
    if (game.world.paths.plain || k.gathering != gathering || k.basket != basket || k.big != big ||
        k.view_width != game.state.VIEW_WIDTH ||
        (basket && (k.shape != basket->collision_sprite() || k.x != basket->x || k.y != basket->y ||
                    k.xscale != basket->image_xscale || k.yscale != basket->image_yscale ||
                    k.angle != basket->image_angle))) {
        k = {gathering,
             basket,
             nullptr,
             0,
             0,
             0,
             0,
             0,
             game.state.VIEW_WIDTH,
             big,
             catch_windows_of(game, basket)};
        if (basket) {
            k.shape = basket->collision_sprite();
            k.x = basket->x, k.y = basket->y;
            k.xscale = basket->image_xscale, k.yscale = basket->image_yscale;
            k.angle = basket->image_angle;
        }
    }
    return k.windows;
}

}  // namespace

namespace {

// Everything one egg's path depends on: the path is a pure function of these.
struct PathStart {
    double x = 0, y = 0, speed = 0, half_width = 0;
    bool left = false;
    bool has_end = false;
    double end = 0;
    Box box;
    double ground = 0;
    // All but the half width: that one counts only where the path leaves its shelf.
    bool same_but_width(const PathStart& o) const {
        return x == o.x && y == o.y && speed == o.speed && left == o.left && has_end == o.has_end &&
               end == o.end && box.left == o.box.left && box.top == o.box.top &&
               box.right == o.box.right && box.bottom == o.box.bottom && ground == o.ground;
    }
};

struct PathOutcome {
    int enter = -1, leave = -1;
    // The look-ahead ran out before the path was done with the window.
    bool horizon = false;
    // Where the path chose: the x of its last frame still on the shelf and of its first off it.
    bool rolled = false, fell = false;
    double roll_x = 0, fall_x = 0;
    // The farthest x of the path from 0 (x only moves one way, so its first or its last).
    double reach_x = 0;
};

// The egg rolls until its trailing edge has passed the shelf's inner end.
bool rolls_at(const PathStart& p, double x) {
    return p.has_end && (p.left ? x - p.half_width < p.end : x + p.half_width > p.end);
}

// One frame of the egg's motion as the egg itself makes it on a shelf and off it.
void advance(PathStart& p, PathOutcome* choices = nullptr) {
    const bool rolling = rolls_at(p, p.x);
    if (choices) {
        if (rolling) {
            choices->rolled = true;
            choices->roll_x = p.x;
        } else if (!choices->fell) {
            choices->fell = true;
            choices->fall_x = p.x;
        }
    }
    if (rolling) {
        p.x += p.left ? p.speed : -p.speed;
        p.y += p.speed / kEggSlope;
    } else {
        p.y += p.speed + kEggFallExtra;
    }
}

// The power of two that every value of the path is a whole multiple of: its exponent, the
// lowest of the values' own (a value's own is that of the lowest set bit of its significand).
// Zero is a multiple of anything.
int quantum_exponent(double v, int so_far) {
    if (v == 0) return so_far;
    // Nothing is a multiple of what is not a number: no power of two will do.
    if (!std::isfinite(v)) return std::numeric_limits<int>::min() / 2;
    // v is a whole number of units of 2^(e - 1075) (of 2^-1074 below the normal range): the
    // significand, whose lowest set bit gives the power of two.
    // (memcpy, not std::bit_cast: the browser build's library has no bit_cast yet.)
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    const int e = static_cast<int>(bits >> 52 & 0x7ff);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t units = e == 0 ? fraction : fraction | std::uint64_t{1} << 52;
    const int low = (e == 0 ? -1074 : e - 1075) + std::countr_zero(units);
    return std::min(so_far, low);
}

bool same_outcome(const PathOutcome& a, const PathOutcome& b) {
    return a.enter == b.enter && a.leave == b.leave && a.horizon == b.horizon &&
           a.rolled == b.rolled && a.fell == b.fell && (!a.rolled || a.roll_x == b.roll_x) &&
           (!a.fell || a.fall_x == b.fall_x) && a.reach_x == b.reach_x;
}

// follow() in a few leaps instead of frame by frame, where that gives the very same outcome:
// while every position of the path is a whole multiple of one power of two q and below 2^53 q
// in size (so each frame's sum is exact, and k frames' sums are k times the step, exactly), and
// the egg moves one way at a speed above 0. Then the frame where each test of the loop turns
// (still rolling; within the window's columns and rows; past its bottom or the ground) is found
// by halving, each test asked of the same position the loop would reach. Empty where the sums
// might round within the frames the loop makes.
std::optional<PathOutcome> follow_leaping(const PathStart& p) {
    if (!(p.speed > 0)) return std::nullopt;
    const double step_x = p.left ? p.speed : -p.speed;
    const double roll_y = p.speed / kEggSlope;
    const double fall_y = p.speed + kEggFallExtra;
    if (!(roll_y > 0) || !(fall_y > 0)) return std::nullopt;
    int q = quantum_exponent(p.x, quantum_exponent(p.y, 0));
    for (const double v : {step_x, roll_y, fall_y}) q = quantum_exponent(v, q);
    // Kept a little below 2^53 q, so that testing against it is not itself a close call.
    const double limit = std::ldexp(1.0, 53 + q) * (1 - 1e-9);
    // The first k in [lo, hi] where a test that turns from false to true once is true; hi + 1
    // for none.
    const auto first = [](int lo, int hi, auto&& test) {
        while (lo <= hi) {
            const int mid = lo + (hi - lo) / 2;
            if (test(mid)) hi = mid - 1;
            else lo = mid + 1;
        }
        return lo;
    };
    // The same, starting from a guess where the test turns (from the straight line the
    // positions follow: mostly right or one off); only the test decides.
    const auto first_near = [&first](int lo, int hi, double guess, auto&& test) {
        const auto at = [&](int k) { return k > hi || (k >= lo && test(k)); };
        const int k = std::isfinite(guess)
                          ? static_cast<int>(std::clamp(std::ceil(guess), lo - 1.0, hi + 1.0))
                          : lo;
        if (at(k)) {
            if (!at(k - 1)) return std::max(k, lo);
            if (!at(k - 2)) return std::max(k - 1, lo);
            return first(lo, k - 2, test);
        }
        if (at(k + 1)) return k + 1;
        if (at(k + 2)) return k + 2;
        return first(k + 3, hi, test);
    };
    // How many steps from `from` stay exact: each sum and each k times the step below the
    // limit (the farthest sum of a straight run is at one of its ends). Mostly all of them.
    const auto exact_steps = [&](double from, double step, int most) {
        const auto beyond = [&](int k) {
            const double far = std::max(std::abs(from), std::abs(from + k * step));
            return !(far < limit && k * std::abs(step) < limit);
        };
        return first_near(0, most, most + 1, beyond) - 1;
    };
    const int roll_most =
        std::min(exact_steps(p.x, step_x, kHorizon), exact_steps(p.y, roll_y, kHorizon));
    if (roll_most < 0) return std::nullopt;

    // After j rolling frames; the rolling frames are those before the first x the egg no
    // longer rolls at (rolling stops for good there: x only moves on toward the end).
    const auto x_after = [&](int j) { return p.x + j * step_x; };
    const auto y_rolled = [&](int j) { return p.y + j * roll_y; };
    const double roll_until = p.left ? p.end + p.half_width : p.end - p.half_width;
    const int rolling = p.has_end ? first_near(0, roll_most, (roll_until - p.x) / step_x,
                                               [&](int j) { return !rolls_at(p, x_after(j)); })
                                  : 0;
    const int last_roll = std::min(rolling, roll_most);  // frames 1..last_roll roll
    const double x_end = x_after(last_roll), y_end = y_rolled(last_roll);
    // The frames known exactly: those rolls, and as many falls after as stay exact (none
    // where the egg may roll on beyond them).
    const int horizon =
        rolling > roll_most
            ? roll_most
            : std::min(kHorizon, last_roll + std::max(0, exact_steps(y_end, fall_y, kHorizon)));
    const auto x_at = [&](int k) { return k <= last_roll ? x_after(k) : x_end; };
    const auto y_at = [&](int k) {
        return k <= last_roll ? y_rolled(k) : y_end + (k - last_roll) * fall_y;
    };
    const Box& b = p.box;
    // The frames of [lo, hi] whose position the window holds: one stretch, as x and y each
    // move one way within it (x stands still once the egg falls).
    // Where the straight line of [lo, hi] reaches x or y (the frame number, unrounded).
    const auto frame_at_x = [&](int lo, double x) {
        return lo > last_roll ? lo : (x - p.x) / step_x;
    };
    const auto frame_at_y = [&](double y) {
        return y <= y_end ? (y - p.y) / roll_y : last_roll + (y - y_end) / fall_y;
    };
    const auto held = [&](int lo, int hi, int& from, int& to) {
        const bool rightward = step_x > 0 || lo > last_roll;
        const int x_in =
            first_near(lo, hi, frame_at_x(lo, rightward ? b.left : b.right),
                       [&](int k) { return rightward ? x_at(k) >= b.left : x_at(k) <= b.right; });
        const int x_out = first_near(
            lo, hi, frame_at_x(lo, rightward ? b.right : b.left),
            [&](int k) { return rightward ? !(x_at(k) <= b.right) : !(x_at(k) >= b.left); });
        const int y_in =
            first_near(lo, hi, frame_at_y(b.top), [&](int k) { return y_at(k) >= b.top; });
        const int y_out =
            first_near(lo, hi, frame_at_y(b.bottom), [&](int k) { return !(y_at(k) <= b.bottom); });
        from = std::max(x_in, y_in);
        to = std::min(x_out, y_out) - 1;
    };
    int r_from, r_to, f_from, f_to;
    held(1, last_roll, r_from, r_to);
    held(last_roll + 1, horizon, f_from, f_to);
    const auto inside = [&](int k) {
        return (k >= r_from && k <= r_to) || (k >= f_from && k <= f_to);
    };
    // The loop stops before entering at the first frame out of the window below its bottom or
    // the ground; once in, at the first frame out.
    const int below = first_near(1, horizon, frame_at_y(std::min(b.bottom, p.ground)),
                                 [&](int k) { return y_at(k) > b.bottom || y_at(k) > p.ground; });
    const int enter = r_from <= r_to ? r_from : (f_from <= f_to ? f_from : horizon + 1);
    int stop = below;
    while (stop <= horizon && inside(stop)) ++stop;
    PathOutcome a;
    int end;  // the last frame the loop makes
    if (enter <= horizon && enter < stop) {
        a.enter = enter;
        int leave = enter;
        while (leave < horizon && inside(leave + 1)) ++leave;
        a.leave = leave;
        end = leave + 1;
    } else {
        end = stop;
    }
    if (end > horizon) {
        // The loop runs on past the frames known: to its look-ahead, or beyond what is exact.
        if (horizon < kHorizon) return std::nullopt;
        a.horizon = true;
        end = kHorizon;
    }
    if (std::min(last_roll, end) >= 1) {
        a.rolled = true;
        a.roll_x = x_after(std::min(last_roll, end) - 1);
    }
    if (end > last_roll) {
        a.fell = true;
        a.fall_x = x_end;
    }
    a.reach_x = std::max(std::abs(p.x), std::abs(x_at(end)));
    return a;
}

PathOutcome follow(PathStart p) {
    PathOutcome a;
    const double from = std::abs(p.x);
    for (int k = 1; k <= kHorizon; ++k) {
        advance(p, &a);
        if (p.box.contains(p.x, p.y)) {
            if (a.enter < 0) a.enter = k;
            a.leave = k;
        } else if (a.enter >= 0 || p.y > p.box.bottom || p.y > p.ground) {
            a.reach_x = std::max(from, std::abs(p.x));
            return a;
        }
    }
    a.horizon = true;
    a.reach_x = std::max(from, std::abs(p.x));
    return a;
}

// Last frame's paths. An egg that has since moved exactly one step along its path (nothing
// else changed) is on the same path one frame further: its window comes one frame sooner.
// The path moves monotonically in x and y, so it meets the window in one stretch, and a path
// that ended before the look-ahead ran out ends one frame sooner. Matching every input of
// the path makes a remembered path right whatever game it came from.
//
// The turned egg's half width differs in its last bits from frame to frame. It only decides
// whether the egg still rolls, and that test is monotone along the path (at a speed above 0, x
// only grows on a left shelf and only shrinks on a right one, and rounding keeps order), so the
// path stays the same when the new width gives the same answer at the last frame the path rolled
// and at the first it fell.
struct Remembered {
    InstanceId egg = kNoInstance;
    PathStart next;  // where the egg stands a frame later if it keeps to the path
    PathOutcome outcome;
    // The path's choices hold for any half width the egg's shape (this one, so scaled) can have
    // anywhere along it: while the egg keeps to the path, the path stays the same whatever its
    // turn.
    bool any_width = false;
    const Sprite* shape = nullptr;
    double xscale = 0, yscale = 0;
    int shelf = 0;            // the egg's shelf id then
    std::uint64_t asked = 0;  // the prediction that last carried it on or made it
};
// The paths, in the eggs' creation order. Each prediction carries them on where they stand;
// only the paths of eggs new to it are made aside and merged in.
thread_local std::vector<Remembered> t_paths, t_paths_next, t_paths_merged;
thread_local std::uint64_t t_paths_asked = 0;
// The windows and the ground those paths were followed to.
thread_local Windows t_paths_windows;
thread_local double t_paths_ground = 0;

// The choice points stand for the whole path only while it moves toward the shelf's end: a
// roll speed that is not above 0 keeps to an exact match of the width.
bool rolls_one_way(const PathStart& p) { return p.speed > 0; }

// Whether the path makes the same choices with any half width from lo to hi: it still rolls at
// its last frame on the shelf with the narrowest, and no longer at its first off it with the
// widest (the rolling test only grows more true with the width).
bool choices_hold(const PathOutcome& o, const PathStart& now, double lo, double hi) {
    PathStart at = now;
    at.half_width = lo;
    if (o.rolled && !rolls_at(at, o.roll_x)) return false;
    at.half_width = hi;
    return !(o.fell && rolls_at(at, o.fall_x));
}

// The path one frame further on.
PathOutcome shifted(PathOutcome o) {
    if (o.enter < 0) return o;
    if (o.leave <= 1) {  // it was in the window only in the frame gone by
        o.enter = o.leave = -1;
        return o;
    }
    o.enter = std::max(1, o.enter - 1);
    o.leave -= 1;
    return o;
}

std::optional<PathOutcome> one_frame_on(const Remembered& r, const PathStart& now) {
    const PathOutcome& was = r.outcome;
    if (was.horizon || !r.next.same_but_width(now)) return std::nullopt;
    if (r.next.half_width != now.half_width &&
        (!rolls_one_way(now) || !choices_hold(was, now, now.half_width, now.half_width)))
        return std::nullopt;
    return shifted(was);
}

// The egg's half width as the path takes it: half its box.
double half_width_of(const Egg& egg) {
    if (!egg.collision_sprite()) return 10;
    const Box b = World::box_of(egg);
    return (b.right - b.left) / 2;
}

// Bounds on the egg's half width at any turn, when its shape is an ellipse, at x or anywhere
// nearer 0 (the bounds widen with the size of x).
bool half_width_bounds(const Egg& egg, double x, double& lo, double& hi) {
    const Sprite* s = egg.collision_sprite();
    return s && s->shape.type == Shape::Type::ellipse &&
           ellipse_half_width_bounds(*s, x, egg.image_xscale, egg.image_yscale, lo, hi);
}

// An egg on the side of a broken shelf, followed as it moves itself: the broken shelf's ends are
// its outline, so the egg's own shape probes the shelves at every step. An egg on a broken upper
// shelf counts for the lower shelf, may land on it and roll on, and is caught only there; its
// speed follows its shelf id.
//
// Everything the path depends on but the shelves' placements (the world's, compared once a
// frame) and the catch windows (likewise).
struct MovingStart {
    double x = 0, y = 0;
    int id = 0;
    bool right = false;
    std::array<double, 4> speed{};
    double r = 0;  // the egg's round shape
    bool operator==(const MovingStart&) const = default;
};

// A followed path: its outcome, counted from where it was followed from, and each frame's step,
// so that the path can be carried on frame by frame.
struct MovingOutcome {
    PathOutcome path;
    int position = -1;
    int steps = 0;  // frames followed
    // Step k+1: whether the egg rolled (bit 0), and its shelf id after it (the bits above).
    std::array<std::uint8_t, kHorizon> step{};
    // Every sum and difference the path made was exact (see below), so its probes met the
    // shelves at the very points the egg passes through, wherever the path was followed from.
    bool exact = false;
};

MovingOutcome follow_moving(Game& game, Egg& egg, const Windows& win, double ground,
                            const World::Probe& probe) {
    World& w = game.world;
    ItemHooks& items = item_hooks(game);
    const bool right = egg.shelf >= 2;
    const int first_id = egg.shelf;
    std::array<double, 4> speed{};
    for (int i = 0; i < 4; ++i) {
        egg.shelf = i;
        speed[static_cast<size_t>(i)] = egg_roll_speed(game, egg);
    }
    egg.shelf = first_id;
    // The path's sums and differences are exact when every value is a whole multiple of one
    // power of two q and no value, sum or difference reaches 2^53 q in size: then the probe
    // from where the egg stands, moved by (x - egg.x, y - egg.y + 3), meets the shelves at
    // (x, y + 3) exactly, whichever point of the path it is followed from.
    int q = quantum_exponent(egg.x, quantum_exponent(egg.y, quantum_exponent(kRestProbe, 0)));
    for (const double v : speed) {
        q = quantum_exponent(v, q);
        q = quantum_exponent(v / kEggSlope, q);
        q = quantum_exponent(v + kEggFallExtra, q);
    }
    double x = egg.x, y = egg.y;
    double x_lo = x, x_hi = x, y_lo = y, y_hi = y;
    int id = first_id;
    MovingOutcome out;
    PathOutcome& a = out.path;
    int& position = out.position;
    bool lost = false;
    for (int k = 1; k <= kHorizon; ++k) {
        const double v = speed[static_cast<size_t>(id)];
        const double dx = x - egg.x, dy = y - egg.y + kRestProbe;
        const bool on = right ? w.overlap_probe_where<RightShelf>(
                                    probe, dx, dy, [x](const RightShelf& s) { return x >= s.x; }) ||
                                    items.broken_shelf_near(game, egg, true, dx, dy) >= 0
                              : w.overlap_probe_where<LeftShelf>(
                                    probe, dx, dy, [x](const LeftShelf& s) { return x <= s.x; }) ||
                                    items.broken_shelf_near(game, egg, false, dx, dy) >= 0;
        if (on) {
            x += right ? -v : v;
            y += v / kEggSlope;
            const double ndx = x - egg.x, ndy = y - egg.y + kRestProbe;
            if ((id == 0 || id == 2) && items.broken_shelf_near(game, egg, right, ndx, ndy) >= 0)
                ++id;
            if (right) {
                if (auto* shelf = w.overlap_probe<RightShelf>(probe, ndx, ndy)) id = shelf->shelf;
            } else if (auto* shelf = w.overlap_probe<LeftShelf>(probe, ndx, ndy)) {
                id = shelf->shelf;
            }
        } else {
            y += v + kEggFallExtra;
        }
        // A shelf whose id names no shelf (a script's doing) leads nowhere the look-ahead knows.
        if (id < 0 || id > 3) {
            a.enter = a.leave = -1;
            position = -1;
            lost = true;
            break;
        }
        x_lo = std::min(x_lo, x), x_hi = std::max(x_hi, x);
        y_lo = std::min(y_lo, y), y_hi = std::max(y_hi, y);
        out.step[static_cast<size_t>(k - 1)] = static_cast<std::uint8_t>((on ? 1 : 0) | id << 1);
        out.steps = k;
        const std::optional<Box>& box = win.box[static_cast<size_t>(id)];
        const bool inside = box && box->contains(x, y) && (position < 0 || position == id);
        if (inside) {
            if (a.enter < 0) {
                a.enter = k;
                position = id;
            }
            a.leave = k;
        } else if (a.enter >= 0 || y > ground) {
            break;
        }
        if (k == kHorizon) a.horizon = true;
    }
    // The values: the coordinates and those plus 3 (the probe's point), a coordinate less the
    // coordinate followed from (any point of the path), and that plus 3.
    const double reach = std::max(
        {std::abs(x_lo), std::abs(x_hi), std::abs(y_lo), std::abs(y_hi), x_hi - x_lo, y_hi - y_lo});
    out.exact = !lost && probe.round && probe.cx == egg.x && probe.cy == egg.y &&
                reach + kRestProbe < std::ldexp(1.0, 53 + q);
    return out;
}

// Last frame's paths of the eggs on a broken shelf's side, carried on `offset` frames from where
// they were followed, and where the egg stands after one more frame if it keeps to its path.
struct RememberedMoving {
    InstanceId egg = kNoInstance;
    MovingOutcome outcome;
    int offset = 0;
    MovingStart next;
    bool carried = false;  // carried on this frame
};
// The paths live in a pool and the lists name them, in creation order of their eggs: a path
// carried on from frame to frame stays where it is (each holds a step for every frame of the
// look-ahead, too much to copy each frame).
thread_local std::vector<RememberedMoving> t_moving_pool;
thread_local std::vector<std::uint32_t> t_moving_free, t_moving, t_moving_next;
// The shelves of each side (the normal ones and the broken ones) and the catch windows, as they
// stood when those paths were followed.
thread_local std::array<std::vector<ShelfPlacement>, 2> t_moving_shelves, t_shelves_now;
thread_local Windows t_moving_windows;
thread_local double t_moving_ground = 0;

// Where the egg stands now, with the speed each shelf id would give it (as follow_moving takes
// them).
MovingStart moving_start(Game& game, Egg& egg, const World::Probe& probe) {
    MovingStart at{egg.x, egg.y, egg.shelf, egg.shelf >= 2, {}, probe.r};
    const int own = egg.shelf;
    for (int i = 0; i < 4; ++i) {
        egg.shelf = i;
        at.speed[static_cast<size_t>(i)] = egg_roll_speed(game, egg);
    }
    egg.shelf = own;
    return at;
}

// Where a step of the path takes the egg, with the very sums follow_moving makes.
MovingStart step_on(MovingStart at, std::uint8_t step) {
    const double v = at.speed[static_cast<size_t>(at.id)];
    if (step & 1) {
        at.x += at.right ? -v : v;
        at.y += v / kEggSlope;
    } else {
        at.y += v + kEggFallExtra;
    }
    at.id = step >> 1;
    return at;
}

bool same_windows(const Windows& a, const Windows& b) {
    for (size_t i = 0; i < 4; ++i) {
        if (a.box[i].has_value() != b.box[i].has_value() || a.shelf_end[i] != b.shelf_end[i])
            return false;
        if (!a.box[i]) continue;
        const Box& p = *a.box[i];
        const Box& q = *b.box[i];
        if (p.left != q.left || p.top != q.top || p.right != q.right || p.bottom != q.bottom)
            return false;
    }
    return true;
}

void shelves_of_side(Game& game, bool right, std::vector<ShelfPlacement>& out) {
    thread_local std::vector<ShelfPlacement> broken;
    item_hooks(game).broken_shelves_placed(game, right, broken);
    out.clear();
    if (right)
        game.world.each<RightShelf>(
            [&](RightShelf& s) { out.push_back(placement_of(s, s.shelf)); });
    else game.world.each<LeftShelf>([&](LeftShelf& s) { out.push_back(placement_of(s, s.shelf)); });
    // The broken ones after a marker no shelf can be.
    out.push_back({});
    out.insert(out.end(), broken.begin(), broken.end());
}

// An egg that has since moved exactly one step along its path, on the rest of it. When the path
// was exact, the probes from here meet the shelves at the same points as before, so a fresh
// path from here makes the same steps, as long as the old one had not yet entered its window
// (that entry chose the position) and had steps left. A path cut by the look-ahead is followed
// afresh.
bool moving_one_frame_on(RememberedMoving& r, const MovingStart& now) {
    const MovingOutcome& o = r.outcome;
    const int at = r.offset + 1;
    if (!o.exact || o.path.horizon || !(r.next == now)) return false;
    if ((o.path.enter >= 0 && o.path.enter <= at) || o.steps <= at) return false;
    r.offset = at;
    r.next = step_on(now, o.step[static_cast<size_t>(at)]);
    return true;
}

void predict_into(Game& game, std::vector<EggArrival>& out, bool remember) {
    out.clear();
    const Windows win = catch_windows(game);
    const double ground = game.state.VIEW_HEIGHT - kEggGroundAbove;
    t_paths_next.clear();
    size_t cursor = 0;  // both lists are in creation order
    size_t carried = 0;
    if (remember) ++t_paths_asked;
    const bool same_windows_as_last =
        remember && same_windows(win, t_paths_windows) && ground == t_paths_ground;
    ItemHooks& items = item_hooks(game);
    const bool broken_left = items.broken_shelf_out(game, false);
    const bool broken_right = items.broken_shelf_out(game, true);
    // Paths past broken shelves carry on only while the shelves and the windows stay as they
    // were.
    t_moving_next.clear();
    size_t moving_cursor = 0;
    std::array<bool, 2> keep_moving{false, false};
    if (remember) {
        const bool same_win = same_windows(win, t_moving_windows) && ground == t_moving_ground;
        for (int side = 0; side < 2; ++side) {
            t_shelves_now[side].clear();
            if (!(side ? broken_right : broken_left)) continue;
            shelves_of_side(game, side == 1, t_shelves_now[side]);
            keep_moving[side] = same_win && t_shelves_now[side] == t_moving_shelves[side];
        }
    }
    game.world.each<Egg>([&](Egg& egg) {
        // Frozen eggs and eggs held at a wall are not on their way.
        if (egg.frozen || egg.held || egg.taken) return;
        if (egg.shelf < 0 || egg.shelf > 3) return;
        if (egg.shelf <= 1 ? broken_left : broken_right) {
            const World::Probe probe = World::probe_of(egg);
            const MovingStart now = moving_start(game, egg, probe);
            const auto slot = [](std::uint32_t i) -> RememberedMoving& { return t_moving_pool[i]; };
            RememberedMoving* was = nullptr;
            std::uint32_t was_at = 0;
            if (remember && keep_moving[egg.shelf <= 1 ? 0 : 1]) {
                while (moving_cursor < t_moving.size() &&
                       slot(t_moving[moving_cursor]).egg < egg.id())
                    ++moving_cursor;
                if (moving_cursor < t_moving.size() &&
                    slot(t_moving[moving_cursor]).egg == egg.id()) {
                    was_at = t_moving[moving_cursor];
                    was = &slot(was_at);
                }
            }
            RememberedMoving* r = nullptr;
            if (was && probe.round && probe.cx == egg.x && probe.cy == egg.y &&
                moving_one_frame_on(*was, now)) {
                r = was;
                r->carried = true;
                t_moving_next.push_back(was_at);
            } else {
                thread_local RememberedMoving scratch;
                if (remember) {
                    if (t_moving_free.empty()) {
                        t_moving_free.push_back(static_cast<std::uint32_t>(t_moving_pool.size()));
                        t_moving_pool.emplace_back();
                    }
                    const std::uint32_t at = t_moving_free.back();
                    t_moving_free.pop_back();
                    t_moving_next.push_back(at);
                    r = &slot(at);
                    r->carried = true;
                } else {
                    r = &scratch;
                }
                r->egg = egg.id();
                r->offset = 0;
                r->outcome = follow_moving(game, egg, win, ground, probe);
                r->next = step_on(now, r->outcome.step[0]);
            }
            const PathOutcome& o = r->outcome.path;
            if (o.enter >= 0)
                out.push_back(
                    {egg.id(), r->outcome.position, o.enter - r->offset, o.leave - r->offset});
            return;
        }
        if (!win.box[egg.shelf]) return;
        const double speed = egg_roll_speed(game, egg);
        Remembered* was = nullptr;
        if (remember) {
            while (cursor < t_paths.size() && t_paths[cursor].egg < egg.id()) ++cursor;
            if (cursor < t_paths.size() && t_paths[cursor].egg == egg.id()) was = &t_paths[cursor];
        }
        // Most frames the egg keeps to a path that holds for any width it could have, and its
        // box need not be worked out. (With the windows as last frame, the path's end, window
        // and ground are those of the egg's shelf id now if its side is.)
        if (was && was->any_width && !was->outcome.horizon && same_windows_as_last &&
            was->next.x == egg.x && was->next.y == egg.y && was->next.speed == speed &&
            was->next.left == (egg.shelf <= 1) && was->shelf == egg.shelf &&
            was->shape == egg.collision_sprite() && was->xscale == egg.image_xscale &&
            was->yscale == egg.image_yscale) {
            Remembered& r = *was;
            r.outcome = shifted(r.outcome);
            advance(r.next);
            r.asked = t_paths_asked;
            ++carried;
            if (r.outcome.enter >= 0)
                out.push_back({egg.id(), egg.shelf, r.outcome.enter, r.outcome.leave});
            return;
        }
        PathStart p;
        p.x = egg.x;
        p.y = egg.y;
        p.speed = speed;
        p.left = egg.shelf <= 1;
        p.has_end = win.shelf_end[egg.shelf].has_value();
        p.end = p.has_end ? *win.shelf_end[egg.shelf] : 0;
        p.box = *win.box[egg.shelf];
        p.ground = ground;
        p.half_width = half_width_of(egg);
        std::optional<PathOutcome> o;
        if (was) o = one_frame_on(*was, p);
        if (!o) {
            o = game.world.paths.plain ? std::nullopt : follow_leaping(p);
            if (!o) o = follow(p);
            else if (game.world.paths.compare)
                game.world.paths.note(same_outcome(*o, follow(p)), "a path followed in leaps");
        }
        // Whether the rest of the path holds for any width the egg can have on it.
        double lo, hi;
        const bool any_width = !game.world.paths.plain && rolls_one_way(p) &&
                               half_width_bounds(egg, o->reach_x, lo, hi) &&
                               choices_hold(*o, p, lo, hi);
        if (any_width) p.half_width = lo;
        if (remember) {
            // The egg's old path, if any, gives way to the new one where it stands.
            Remembered& r = was ? *was : t_paths_next.emplace_back();
            r = {
                egg.id(),         p,        *o, any_width, egg.collision_sprite(), egg.image_xscale,
                egg.image_yscale, egg.shelf};
            advance(r.next);
            r.asked = t_paths_asked;
            if (was) ++carried;
        }
        if (o->enter >= 0) out.push_back({egg.id(), egg.shelf, o->enter, o->leave});
    });
    if (remember) {
        // Drop the paths of eggs no longer on their way, then take in the new ones in order.
        if (carried != t_paths.size())
            std::erase_if(t_paths, [](const Remembered& r) { return r.asked != t_paths_asked; });
        if (!t_paths_next.empty()) {
            if (t_paths.empty() || t_paths.back().egg < t_paths_next.front().egg) {
                t_paths.insert(t_paths.end(), t_paths_next.begin(), t_paths_next.end());
            } else {
                t_paths_merged.clear();
                std::merge(t_paths.begin(), t_paths.end(), t_paths_next.begin(), t_paths_next.end(),
                           std::back_inserter(t_paths_merged),
                           [](const Remembered& a, const Remembered& b) { return a.egg < b.egg; });
                std::swap(t_paths, t_paths_merged);
            }
        }
        t_paths_windows = win;
        t_paths_ground = ground;
        // The paths not carried on go back to the pool.
        for (const std::uint32_t i : t_moving)
            if (!t_moving_pool[i].carried) t_moving_free.push_back(i);
        for (const std::uint32_t i : t_moving_next) t_moving_pool[i].carried = false;
        std::swap(t_moving, t_moving_next);
        std::swap(t_moving_shelves, t_shelves_now);
        t_moving_windows = win;
        t_moving_ground = ground;
    }
}

}  // namespace

std::vector<EggArrival> predict_arrivals(Game& game) {
    std::vector<EggArrival> out;
    predict_into(game, out, false);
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

AutoplaySkill::AutoplaySkill(int reaction_frames, double wrong_move, std::uint64_t seed)
    : reaction_(std::clamp(reaction_frames, 0, kMaxReaction)),
      wrong_(std::clamp(wrong_move, 0.0, 1.0)),
      rng_(seed),
      seen_(static_cast<size_t>(reaction_ + 1)) {}

void AutoplaySkill::forget() {
    for (auto& frame : seen_) frame.clear();
    next_ = 0;
    filled_ = 0;
    unaware_ = 0;
}

void AutoplaySkill::note_play(InstanceId basket) {
    if (basket == play_) return;
    play_ = basket;
    forget();
}

int AutoplaySkill::decide(int want, int held) {
    if (unaware_ > 0) {
        --unaware_;
        return -1;
    }
    if (want < 0 || want == held) return -1;
    if (wrong_ > 0 && rng_.unit() < wrong_) {
        unaware_ = std::max(1, reaction_);
        const int other = rng_.below(3);
        return other < want ? other : other + 1;
    }
    return want;
}

void autoplay_step(Game& game, InputFrame& input) {
    AutoplaySkill* skill = game.service<AutoplaySkill>();
    if (skill && skill->perfect()) skill = nullptr;
    if (game.world.room() != "play") {
        if (skill) skill->forget();
        return;
    }
    if (skill) {
        const Instance* basket = game.world.first<Basket>();
        skill->note_play(basket ? basket->id() : kNoInstance);
    }
    const GameState& gs = game.state;
    if (gs.basket_locked) return;
    thread_local std::vector<EggArrival> arrivals;
    predict_into(game, arrivals, !game.world.paths.plain);
    if (game.world.paths.compare) {
        thread_local std::vector<EggArrival> fresh;
        predict_into(game, fresh, false);
        bool same = fresh.size() == arrivals.size();
        for (size_t i = 0; same && i < fresh.size(); ++i)
            same = fresh[i].egg == arrivals[i].egg && fresh[i].position == arrivals[i].position &&
                   fresh[i].enter == arrivals[i].enter && fresh[i].leave == arrivals[i].leave;
        game.world.paths.note(same, "the autoplayer's remembered paths");
    }
    int want = -1;
    if (skill) {
        World& w = game.world;
        // The eggs in play (those w.find<Egg> finds), in id order.
        thread_local std::vector<InstanceId> in_play;
        in_play.clear();
        w.each<Egg>([](Egg& e) { in_play.push_back(e.id()); });
        const auto& seen = skill->perceive(arrivals, [](InstanceId egg) {
            return std::binary_search(in_play.begin(), in_play.end(), egg);
        });
        want =
            skill->decide(autoplay_choice(seen), !gs.tap_mode && gs.pad_held ? gs.held_spot : -1);
    } else {
        want = autoplay_choice(arrivals);
    }
    if (want < 0) return;
    // Only a change of target needs input; the side zone holds the basket from then on.
    const bool held = !gs.tap_mode && gs.pad_held && gs.held_spot == want;
    if (held) return;
    game.world.each<SidePad>([&](SidePad& zone) {
        if (zone.spot == want) input.presses.push_back({zone.x, zone.y});
    });
}

}  // namespace eggfall
