#include "play/autoplayer.hpp"

#include <algorithm>
#include <array>
#include <optional>

#include "core/game.hpp"
#include "play/basket.hpp"
#include "play/basket_spot.hpp"
#include "play/egg.hpp"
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
Windows catch_windows(Game& game) {
    World& w = game.world;
    Windows out;
    Instance* basket = w.first<Basket>();
    if (game.state.big_basket_out) basket = item_hooks(game).big_basket(game);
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

PathOutcome follow(PathStart p) {
    PathOutcome a;
    for (int k = 1; k <= kHorizon; ++k) {
        advance(p, &a);
        if (p.box.contains(p.x, p.y)) {
            if (a.enter < 0) a.enter = k;
            a.leave = k;
        } else if (a.enter >= 0 || p.y > p.box.bottom || p.y > p.ground) {
            return a;
        }
    }
    a.horizon = true;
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
};
thread_local std::vector<Remembered> t_paths, t_paths_next;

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

// Bounds on the egg's half width at any turn, when its shape is an ellipse.
bool half_width_bounds(const Egg& egg, double& lo, double& hi) {
    const Sprite* s = egg.collision_sprite();
    return s && s->shape.type == Shape::Type::ellipse &&
           ellipse_half_width_bounds(*s, egg.x, egg.image_xscale, egg.image_yscale, lo, hi);
}

// An egg on the side of a broken shelf, followed as it moves itself: the broken shelf's ends are
// its outline, so the egg's own shape probes the shelves at every step. An egg on a broken upper
// shelf counts for the lower shelf, may land on it and roll on, and is caught only there; its
// speed follows its shelf id. Broken shelves are out for a few seconds at a time, so the cost of
// the probes is small.
PathOutcome follow_moving(Game& game, Egg& egg, const Windows& win, double ground, int& position) {
    World& w = game.world;
    ItemHooks& items = item_hooks(game);
    const World::Probe probe = World::probe_of(egg);
    const bool right = egg.shelf >= 2;
    const int first_id = egg.shelf;
    std::array<double, 4> speed{};
    for (int i = 0; i < 4; ++i) {
        egg.shelf = i;
        speed[static_cast<size_t>(i)] = egg_roll_speed(game, egg);
    }
    egg.shelf = first_id;
    double x = egg.x, y = egg.y;
    int id = first_id;
    PathOutcome a;
    position = -1;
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
        const std::optional<Box>& box = win.box[static_cast<size_t>(id)];
        const bool inside = box && box->contains(x, y) && (position < 0 || position == id);
        if (inside) {
            if (a.enter < 0) {
                a.enter = k;
                position = id;
            }
            a.leave = k;
        } else if (a.enter >= 0 || y > ground) {
            return a;
        }
    }
    a.horizon = true;
    return a;
}

void predict_into(Game& game, std::vector<EggArrival>& out, bool remember) {
    out.clear();
    const Windows win = catch_windows(game);
    const double ground = game.state.VIEW_HEIGHT - kEggGroundAbove;
    t_paths_next.clear();
    size_t cursor = 0;  // both lists are in creation order
    ItemHooks& items = item_hooks(game);
    const bool broken_left = items.broken_shelf_out(game, false);
    const bool broken_right = items.broken_shelf_out(game, true);
    game.world.each<Egg>([&](Egg& egg) {
        // Frozen eggs and eggs held at a wall are not on their way.
        if (egg.frozen || egg.held || egg.taken) return;
        if (egg.shelf < 0 || egg.shelf > 3) return;
        // Not remembered: the next frame follows it afresh, as the fresh look-ahead does.
        if (egg.shelf <= 1 ? broken_left : broken_right) {
            int position = -1;
            const PathOutcome o = follow_moving(game, egg, win, ground, position);
            if (o.enter >= 0) out.push_back({egg.id(), position, o.enter, o.leave});
            return;
        }
        if (!win.box[egg.shelf]) return;
        PathStart p;
        p.x = egg.x;
        p.y = egg.y;
        p.speed = egg_roll_speed(game, egg);
        p.left = egg.shelf <= 1;
        p.has_end = win.shelf_end[egg.shelf].has_value();
        p.end = p.has_end ? *win.shelf_end[egg.shelf] : 0;
        p.box = *win.box[egg.shelf];
        p.ground = ground;

        std::optional<PathOutcome> o;
        const Remembered* was = nullptr;
        if (remember) {
            while (cursor < t_paths.size() && t_paths[cursor].egg < egg.id()) ++cursor;
            if (cursor < t_paths.size() && t_paths[cursor].egg == egg.id()) was = &t_paths[cursor];
        }
        // Most frames the egg is well away from where its path leaves the shelf, so any width
        // it could have makes the same path and its box need not be worked out.
        double lo, hi;
        if (was && !was->outcome.horizon && was->next.same_but_width(p) && rolls_one_way(p) &&
            half_width_bounds(egg, lo, hi) && choices_hold(was->outcome, p, lo, hi)) {
            p.half_width = lo;
            o = shifted(was->outcome);
        } else {
            p.half_width = half_width_of(egg);
            if (was) o = one_frame_on(*was, p);
            if (!o) o = follow(p);
        }
        if (remember) {
            Remembered r{egg.id(), p, *o};
            advance(r.next);
            t_paths_next.push_back(r);
        }
        if (o->enter >= 0) out.push_back({egg.id(), egg.shelf, o->enter, o->leave});
    });
    if (remember) std::swap(t_paths, t_paths_next);
}

}  // namespace

std::vector<EggArrival> predict_arrivals(Game& game) {
    std::vector<EggArrival> out;
    predict_into(game, out, false);
    return out;
}

std::vector<EggArrival> predict_arrivals_remembered(Game& game) {
    std::vector<EggArrival> out;
    predict_into(game, out, true);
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
    predict_into(game, arrivals, true);
    int want = -1;
    if (skill) {
        World& w = game.world;
        const auto& seen =
            skill->perceive(arrivals, [&w](InstanceId egg) { return w.find<Egg>(egg) != nullptr; });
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
