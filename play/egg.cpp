#include "play/egg.hpp"

#include <cmath>
#include <string>

#include "core/checked_number.hpp"
#include "core/collision.hpp"
#include "core/game.hpp"
#include "play/basket.hpp"
#include "play/basket_spot.hpp"
#include "play/egg_course.hpp"
#include "play/item_hooks.hpp"
#include "play/left_shelf.hpp"
#include "play/leftward_chick.hpp"
#include "play/reveal_marker.hpp"
#include "play/right_shelf.hpp"
#include "play/rightward_chick.hpp"

namespace eggfall {

namespace {

constexpr double kRestProbe = 3;  // an egg rests on what its shape meets 3 pixels lower
constexpr double kItemSpeed = 3;  // eggs with an item always roll at this speed
constexpr int kBlinkFrames = 10;
constexpr double kWallReach = 18;  // half the height of the segments that look for walls
// A track at least this much shorter than its shelf allows asks its memos anew.
constexpr int kTrackRenewal = 8;

// The shape the egg rolls on. Its picture turns 15 degrees a frame, and the oval of the
// picture, turned, would lift off the shelf at some angles and drop into it at others; a
// round shape of the oval's mean radius rests the same way at every angle.
const Sprite* rolling_shape(const Sprite* picture) {
    if (!picture || picture->shape.type != Shape::Type::ellipse) return picture;
    static const Sprite round = [&] {
        Sprite r = *picture;
        r.name = picture->name + " (rolling shape)";
        r.svg.clear();
        r.shape.rx = r.shape.ry = (picture->shape.rx + picture->shape.ry) / 2;
        return r;
    }();
    return &round;
}

// The turn kept within a full circle; fmod is exact, and leaves an angle within it as it is.
double turned(double angle) {
    return angle > -360 && angle < 360 ? angle : std::fmod(angle, 360.0);
}

}  // namespace

double egg_roll_speed(const Game& game, const Egg& egg) {
    const GameState& gs = game.state;
    if (egg.has_item) return kItemSpeed;
    if (gs.mixed_speeds_on) {
        switch (egg.shelf) {
            case 0:
                return gs.speed0;
            case 1:
                return gs.speed1;
            case 2:
                return gs.speed2;
            case 3:
                return gs.speed3;
            default:
                break;
        }
    }
    return gs.roll_speed;
}

void Egg::create(Game& game) {
    set_sprite("spr_egg");
    mask = rolling_shape(sprite);
    image_speed = 0;
    image_angle = 0;
    image_index = game.state.mixed_speeds_on ? 1 : 0;
    depth = 5;
    shelf = 0;
    speed = game.state.roll_speed;
    spin = 15;
    // The item rules look at the egg once it has settled on its shelf.
    alarms[0] = 10;
    alarms[2] = 10;
}

void Egg::alarm(Game& game, int slot) {
    switch (slot) {
        case 0:
            item_hooks(game).attach_multiplier(game, *this);
            break;
        case 1:
            visible = !visible;
            break;
        case 2:
            item_hooks(game).attach_pool(game, *this);
            break;
        default:
            break;
    }
}

void Egg::step(Game& game) {
    World& w = game.world;
    if (w.paths.plain) {
        step_plain(game);
        return;
    }
    ItemHooks& items = item_hooks(game);

    // A taken egg goes before anything else can happen to it, frozen or held or not.
    if (taken) {
        items.remove_item(game, *this);
        w.destroy(this);
        return;
    }
    if (frozen) return;
    if (blink && !alarm_running(1)) alarms[1] = kBlinkFrames;

    speed = egg_roll_speed(game, *this);

    // What stands in the way: walls are asked about only when there are any (with none, no
    // segment meets one and the egg is not held).
    EggCourse& course = EggCourse::of(w);
    const unsigned way = course.in_the_way(w, items, game);
    if (way & ItemHooks::walls) {
        if (held_by_wall(game)) {
            track_.frames = 0;
            return;
        }
    } else {
        held = false;
    }

    // Rolling along a track: every asking answers as in the last frame. A wall only holds an
    // egg or lets it go; let go, it rolls as with none out.
    const bool open_way = (way & ~ItemHooks::walls) == 0;
    if (open_way && on_track(course)) {
        roll_on_track(game, course);
        return;
    }
    track_.frames = 0;

    const World::Probe here = World::probe_of(*this);
    if (!here.shaped || !here.round) {
        // A shape the course does not know how to ask about: the plain way on.
        if (w.overlap_at<RevealMarker>(*this, 0, kRestProbe)) {
            visible = true;
            items.reveal_item(game, *this);
        }
        move(game);
        end_of_frame(game, caught(game));
        return;
    }
    if (course.marker_met(w, here, 0, kRestProbe, marker_memo_)) {
        visible = true;
        items.reveal_item(game, *this);
    }
    const Instance* on = nullptr;
    const int went = move_on_course(game, course, here, on, way);
    end_of_frame(game, caught_on_course(game, course, way));
    if (open_way && went != 0 && !destroyed()) lay_track(w, course, went, on);
}

void Egg::lay_track(World& w, const EggCourse& course, int went, const Instance* on) {
    const World::Probe p = World::probe_of(*this);
    if (!p.round || p.cx != x || p.cy != y) return;
    const bool right = went == 1;
    const double cx = p.cx + 0, cy = p.cy + kRestProbe;
    EggCourse::Memo& own = right ? right_memo_ : left_memo_;
    const auto frames_from_here = [&](int* shelf_frames) {
        return course.rolling_frames(right, own, right_memo_, cx, cy, x, y, p.r,
                                     right ? -speed : speed, speed / kEggSlope, shelf_frames);
    };
    int shelf_frames = 0;
    int frames = frames_from_here(&shelf_frames);
    // Memos asked long ago have used up their room; asked anew from here they may hold for as
    // long as the shelf does.
    if (shelf_frames > frames + kTrackRenewal) {
        course.ask_anew(w, right, cx, cy, p.r, own);
        if (!right) course.ask_anew(w, true, cx, cy, p.r, right_memo_);
        frames = frames_from_here(nullptr);
    }
    if (frames <= 0) return;
    track_ = {course.gathering(), frames,       right,       x, y, speed, shelf, on,
              collision_sprite(), image_xscale, image_yscale};
}

void Egg::roll_on_track(Game& game, EggCourse& course) {
    World& w = game.world;
    held = false;
    // The reveal markers are asked as in any frame.
    const World::Probe here = World::probe_of(*this);
    if (course.marker_met(w, here, 0, kRestProbe, marker_memo_)) {
        visible = true;
        item_hooks(game).reveal_item(game, *this);
    }
    if (w.paths.compare) {
        // What the track stands for: the shelves before the roll.
        const double ex = x;
        const RightShelf* right = course.right_shelf_met(w, here, 0, kRestProbe, &ex, right_memo_);
        const LeftShelf* left =
            right ? nullptr : course.left_shelf_met(w, here, 0, kRestProbe, &ex, left_memo_);
        w.paths.note(track_.right ? right == track_.on : !right && left == track_.on,
                     "an egg's track before its roll");
    }
    if (track_.right) {
        x -= speed;
        y += speed / kEggSlope;
        image_angle = turned(image_angle + spin);
    } else {
        x += speed;
        y += speed / kEggSlope;
        image_angle = turned(image_angle - spin);
    }
    if (w.paths.compare) {
        // And after it: the same shelf, and no catching position.
        const World::Probe p = World::probe_of(*this);
        const Instance* found =
            track_.right ? static_cast<const Instance*>(
                               course.right_shelf_met(w, p, 0, kRestProbe, nullptr, right_memo_))
                         : course.left_shelf_met(w, p, 0, kRestProbe, nullptr, left_memo_);
        w.paths.note(found == track_.on && !course.spot_holds(w, x, y, spot_memo_),
                     "an egg's track after its roll");
    }
    track_.x = x;
    track_.y = y;
    --track_.frames;
    end_of_frame(game, false);
}

void Egg::end_of_frame(Game& game, bool was_caught) {
    World& w = game.world;
    GameState& gs = game.state;
    ItemHooks& items = item_hooks(game);
    if (was_caught) {
        // The egg has left play before its item acts, so no effect ever finds it.
        w.destroy(this);
        items.catch_item(game, *this);
        ++gs.caught;
        return;
    }
    if (y > gs.VIEW_HEIGHT - kEggGroundAbove) {
        w.destroy(this);
        items.remove_item(game, *this);
        ++gs.broken;
        if (shelf <= 1) w.create<LeftwardChick>(x, y);
        else w.create<RightwardChick>(x, y);
        return;
    }
    items.carry_item(game, *this);
}

int Egg::move_on_course(Game& game, const EggCourse& course, const World::Probe& here,
                        const Instance*& on, unsigned way) {
    // move() with the shelves asked through the course, and the broken shelves (which carry
    // eggs too) only when one of their side is out: the same tests on the same sums.
    World& w = game.world;
    ItemHooks& items = item_hooks(game);
    const bool broken_right = (way & ItemHooks::broken_right) != 0;
    const bool broken_left = (way & ItemHooks::broken_left) != 0;
    const double ex = x;
    const bool on_right =
        course.right_shelf_met(w, here, 0, kRestProbe, &ex, right_memo_) ||
        (broken_right && items.broken_shelf_under(game, *this, true, kRestProbe) >= 0);
    if (on_right) {
        x -= speed;
        y += speed / kEggSlope;
        image_angle = turned(image_angle + spin);
        // An egg on a broken upper shelf belongs to the lower shelf of its side.
        if (broken_right && (shelf == 0 || shelf == 2) &&
            items.broken_shelf_under(game, *this, true, kRestProbe) >= 0)
            ++shelf;
        auto* after =
            course.right_shelf_met(w, World::probe_of(*this), 0, kRestProbe, nullptr, right_memo_);
        if (!after) return 0;
        shelf = after->shelf;
        on = after;
        return 1;
    }
    const bool on_left =
        course.left_shelf_met(w, here, 0, kRestProbe, &ex, left_memo_) ||
        (broken_left && items.broken_shelf_under(game, *this, false, kRestProbe) >= 0);
    if (on_left) {
        x += speed;
        y += speed / kEggSlope;
        image_angle = turned(image_angle - spin);
        if (broken_left && (shelf == 0 || shelf == 2) &&
            items.broken_shelf_under(game, *this, false, kRestProbe) >= 0)
            ++shelf;
        auto* after =
            course.left_shelf_met(w, World::probe_of(*this), 0, kRestProbe, nullptr, left_memo_);
        if (!after) return 0;
        shelf = after->shelf;
        on = after;
        return 2;
    }
    y += speed + kEggFallExtra;
    return 0;
}

bool Egg::caught_on_course(Game& game, const EggCourse& course, unsigned way) {
    // caught(), the positions asked through the course and the special baskets only when out.
    World& w = game.world;
    const int basket_at = game.state.basket_at;
    const bool at_position = course.spot_holds(w, x, y, spot_memo_);
    if (at_position && shelf == basket_at && w.at_point<Basket>(x, y)) return true;
    ItemHooks& items = item_hooks(game);
    if ((way & ItemHooks::extra_baskets) && items.extra_basket_at(game, x, y)) return true;
    if ((way & ItemHooks::big_basket_out) && at_position &&
        (shelf == basket_at || shelf == basket_at + 2 || shelf == basket_at - 2)) {
        Instance* big = items.big_basket(game);
        if (big && big->collision_sprite() && World::box_of(*big).contains(x, y)) return true;
    }
    return false;
}

void Egg::step_plain(Game& game) {
    World& w = game.world;
    ItemHooks& items = item_hooks(game);

    // A taken egg goes before anything else can happen to it, frozen or held or not.
    if (taken) {
        items.remove_item(game, *this);
        w.destroy(this);
        return;
    }
    if (frozen) return;
    if (blink && !alarm_running(1)) alarms[1] = kBlinkFrames;

    speed = egg_roll_speed(game, *this);

    if (held_by_wall(game)) return;

    if (w.overlap_at<RevealMarker>(*this, 0, kRestProbe)) {
        visible = true;
        items.reveal_item(game, *this);
    }

    move(game);
    end_of_frame(game, caught(game));
}

bool Egg::held_by_wall(Game& game) {
    ItemHooks& items = item_hooks(game);
    const auto wall_at = [&](double sx) {
        return items.wall_at(game, sx, y - kWallReach, y + kWallReach);
    };
    // A left-shelf egg (rolling right) is stopped by its wall just ahead of it, a right-shelf
    // egg just behind its x; it stays held while either outer segment still meets the wall.
    if (wall_at(x - 10) >= 0 || wall_at(x + 20) >= 0) {
        if (shelf == 0 || shelf == 1) {
            if (wall_at(x + 10) == shelf) held = true;
        } else if (shelf == 2 || shelf == 3) {
            if (wall_at(x - 10) == shelf) held = true;
        }
    } else {
        held = false;
    }
    return held;
}

void Egg::move(Game& game) {
    World& w = game.world;
    ItemHooks& items = item_hooks(game);
    // An egg rests on a shelf only while its centre is over it: once the centre passes the
    // inner end the egg tips off and falls. Without this its round shape would still touch the
    // end for a few pixels, drop, catch the end face and roll on before it fell.
    const double ex = x;
    // Both sides are probed from where the egg stands, and again from where it rolled to.
    const World::Probe here = World::probe_of(*this);
    auto* right_shelf = w.overlap_probe_where<RightShelf>(
        here, 0, kRestProbe, [ex](const RightShelf& s) { return ex >= s.x; });
    const bool on_broken_right =
        !right_shelf && items.broken_shelf_under(game, *this, true, kRestProbe) >= 0;
    if (right_shelf || on_broken_right) {
        x -= speed;
        y += speed / kEggSlope;
        image_angle = turned(image_angle + spin);
        // An egg on a broken upper shelf belongs to the lower shelf of its side.
        if ((shelf == 0 || shelf == 2) &&
            items.broken_shelf_under(game, *this, true, kRestProbe) >= 0)
            ++shelf;
        if (auto* on = w.overlap_probe<RightShelf>(World::probe_of(*this), 0, kRestProbe))
            shelf = on->shelf;
        return;
    }
    auto* left_shelf = w.overlap_probe_where<LeftShelf>(
        here, 0, kRestProbe, [ex](const LeftShelf& s) { return ex <= s.x; });
    const bool on_broken_left =
        !left_shelf && items.broken_shelf_under(game, *this, false, kRestProbe) >= 0;
    if (left_shelf || on_broken_left) {
        x += speed;
        y += speed / kEggSlope;
        image_angle = turned(image_angle - spin);
        if ((shelf == 0 || shelf == 2) &&
            items.broken_shelf_under(game, *this, false, kRestProbe) >= 0)
            ++shelf;
        if (auto* on = w.overlap_probe<LeftShelf>(World::probe_of(*this), 0, kRestProbe))
            shelf = on->shelf;
        return;
    }
    // Off the shelf the egg drops straight down without turning.
    y += speed + kEggFallExtra;
}

bool Egg::caught(Game& game) {
    World& w = game.world;
    const int basket_at = game.state.basket_at;
    const bool at_position = w.at_point<BasketSpot>(x, y) != nullptr;
    if (at_position && shelf == basket_at && w.at_point<Basket>(x, y)) return true;
    ItemHooks& items = item_hooks(game);
    // Extra baskets catch whatever falls into them.
    if (items.extra_basket_at(game, x, y)) return true;
    // The big basket spans the middle and catches both shelves of its row.
    if (at_position && (shelf == basket_at || shelf == basket_at + 2 || shelf == basket_at - 2)) {
        Instance* big = items.big_basket(game);
        if (big && big->collision_sprite() && World::box_of(*big).contains(x, y)) return true;
    }
    return false;
}

void Egg::fields(FieldVisitor& v) {
    v.field("shelf", shelf);
    v.field("speed", speed);
    v.field("spin", spin);
    v.field("held", held);
    v.field("frozen", frozen);
    v.field("blink", blink);
    v.field("taken", taken);
    v.field("has_item", has_item);
    // Ids stay far below 2^53, so a number carries them exactly.
    field_id(v, "item", item);
    v.field("item_kind", item_kind);
    v.field("from_kick", from_kick);
}

EGGFALL_REGISTER_KIND(Egg);

}  // namespace eggfall
