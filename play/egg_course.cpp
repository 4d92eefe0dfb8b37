#include "play/egg_course.hpp"

#include <cmath>
#include <limits>

#include "core/game.hpp"
#include "play/basket_spot.hpp"
#include "play/left_shelf.hpp"
#include "play/reveal_marker.hpp"
#include "play/right_shelf.hpp"

namespace eggfall {

void EggCourse::bring_up_to_date(World& w) {
    if (!gathered_ || version_ != w.watched_version()) {
        gather(w);
        return;
    }
    // Comparing: once a frame, nothing gathered has moved without the world being told.
    if (checked_frame_ == w.frame()) return;
    checked_frame_ = w.frame();
    const bool stood = still();
    w.paths.note(stood, "a shelf, marker or position that moved untold");
    if (!stood) gather(w);
}

void EggCourse::compare_memo(World& w, List list, const Instance* self, double cx, double cy,
                             double r, Keep keep, double at, const Entry* answer) const {
    w.paths.note(answer == ask_all(w, list, self, cx, cy, r, keep, at, nullptr),
                 "an egg's remembered shelf");
}

const EggCourse::Entry* EggCourse::ask_all(World& w, List list, const Instance* self, double cx,
                                           double cy, double r, Keep keep, double at,
                                           Memo* memo) const {
    const std::vector<Entry>& all = entries(list);
    const Box a{cx - r, cy - r, cx + r, cy + r};
    // The answer, as the world's query gives it, and on the way what the memo keeps: each
    // entry up to the first met, kept or not, is asked, and how far the circle may move before
    // it could be met is noted.
    const Entry* answer = nullptr;
    int found = -1, line = -1;
    double clear = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < all.size(); ++i) {
        const Entry& e = all[i];
        if (!e.shape_of || e.inst == self) continue;  // met by nothing, wherever the circle is
        const bool wanted = !answer && kept(e, keep, at);
        if (!wanted && found >= 0) {
            if (answer) break;
            continue;
        }
        const Box& b = e.shape->box;
        if (a.right < b.left || b.right < a.left || a.bottom < b.top || b.bottom < a.top) {
            // Apart along one axis by the widest gap: it stays apart while the circle moves
            // less than that.
            clear = std::min(clear, std::max({b.left - a.right, a.left - b.right, b.top - a.bottom,
                                              a.top - b.bottom}));
            continue;
        }
        ConvexEdges::Why why;
        const int plain = e.edges->circle(cx, cy, r, &why);
        const bool met = plain >= 0 ? plain == 1 : circle_meets_polygon(cx, cy, r, e.shape->poly);
        if (w.paths.compare)
            w.paths.note(met == circle_meets_polygon(cx, cy, r, e.shape->poly), "a circle test");
        if (!met) {
            clear = std::min(clear, plain == 0 ? why.clear : 0.0);
            continue;
        }
        if (found < 0) {
            found = static_cast<int>(i);
            line = plain == 1 ? why.line : -1;
        }
        if (wanted) answer = &e;
        if (answer) break;
    }
    if (memo) {
        // The sums of the boxes round by far less than this.
        const double big = std::max({std::abs(cx), std::abs(cy), r});
        *memo = {gathering_, static_cast<int>(list),
                 r,          cx,
                 cy,         found,
                 line,       found >= 0 && line < 0 ? -1 : clear - 1e-9 * (1 + big),
                 cx,         cy,
                 found};
    }
    return answer;
}

bool EggCourse::spot_holds_asked(World& w, double px, double py, PointMemo& memo) const {
    if (w.paths.compare && memo.gathering == gathering_ &&
        std::abs(px - memo.px) + std::abs(py - memo.py) < memo.clear) {
        bool any = false;
        for (const Box& b : spot_boxes_) any = any || b.contains(px, py);
        w.paths.note(!any, "an egg's remembered catching positions");
        return false;
    }
    // As at_point: any box that holds the point; when none does, how far the point is from
    // the nearest.
    double clear = std::numeric_limits<double>::infinity();
    for (const Box& b : spot_boxes_) {
        if (b.contains(px, py)) {
            memo.clear = -1;
            return true;
        }
        clear = std::min(clear, std::max({b.left - px, px - b.right, b.top - py, py - b.bottom}));
    }
    // Less what the sums round by.
    memo = {gathering_, px, py, clear - 1e-9 * (1 + std::abs(px) + std::abs(py))};
    return false;
}

int EggCourse::rolling_frames(bool right_list, const Memo& own, const Memo& other, double cx,
                              double cy, double x, double y, double r, double dx, double dy,
                              int* shelf_frames) const {
    if (shelf_frames) *shelf_frames = 0;
    const List list = right_list ? right_shelves : left_shelves;
    // The memos must be of this gathering and of the egg as it stands: its own list last asked
    // from here, finding the shelf by an edge; the other list (asked before the own one, for an
    // egg rolling right) meeting nothing.
    if (own.gathering != gathering_ || own.list != list || own.r != r || own.found < 0 ||
        own.line < 0 || own.last_found != own.found || own.last_cx != cx || own.last_cy != cy)
        return 0;
    const bool needs_other = !right_list;
    if (needs_other && (other.gathering != gathering_ || other.r != r || other.found >= 0 ||
                        other.list != right_shelves))
        return 0;
    // The centre is the egg's position (moved down by the probe): it moves as the egg does.
    if (!(x > 0) || !(y > 0) || !(dy > 0) || cx != x) return 0;
    const double step = std::abs(dx) + std::abs(dy);  // the most a centre moves in a frame
    if (!(step > 0)) return 0;
    // Room for the rounding of up to kMost rolls, far above it and far below any real room.
    constexpr int kMost = 480;
    const double spare = 1e-7;
    double most = kMost, memos = kMost;
    const auto within = [&](double room) {  // frames a room of `room` lasts at `step` a frame
        memos = std::min(memos, std::floor((room - spare) / step));
    };
    within(own.clear - (std::abs(cx - own.cx) + std::abs(cy - own.cy)));
    if (needs_other) within(other.clear - (std::abs(cx - other.cx) + std::abs(cy - other.cy)));
    // The catching positions, looked at along the roll: the egg's point keeps out of each
    // position's box (apart along an axis the roll does not close, or for the frames before it
    // closes it).
    const auto apart = [&](const Box& b, double px, double py, double pr) {
        double frames = -1;
        const auto side = [&](double gap, double closing) {  // gap > 0 now, closing per frame
            if (!(gap > spare)) return;
            frames = std::max(frames, closing > 0 ? std::floor((gap - spare) / closing) : kMost);
        };
        side(b.left - (px + pr), dx);
        side((px - pr) - b.right, -dx);
        side(b.top - (py + pr), dy);
        side((py - pr) - b.bottom, -dy);
        most = std::min(most, frames);
    };
    for (const Box& b : spot_boxes_) apart(b, x, y, 0);
    // The shelf's edge holds the circle: its distance from the edge's line moves by ds a frame
    // (nothing but rounding while the egg rolls along it), its place along the edge by dt.
    const Entry& e = lists_[list][static_cast<size_t>(own.found)];
    const ConvexEdges::Line& l = e.edges->lines[static_cast<size_t>(own.line)];
    const double margin =
        1e-9 * (1 + e.edges->reach + std::abs(cx) + std::abs(cy) + kMost * step + r);
    const double s0 = l.nx * cx + l.ny * cy - l.c, ds = std::abs(l.nx * dx + l.ny * dy);
    const double t0 = l.tx * cx + l.ty * cy, dt = l.tx * dx + l.ty * dy;
    const double s_room = r - 2 * margin - spare - std::abs(s0);
    if (!(s_room >= 0)) return 0;
    if (ds > 0) most = std::min(most, std::floor(s_room / ds));
    const double t_room = dt > 0 ? l.b - 2 * margin - spare - t0 : t0 - l.a - 2 * margin - spare;
    if (!(t_room >= 0)) return 0;
    if (dt != 0) most = std::min(most, std::floor(t_room / std::abs(dt)));
    // The shelf still takes the egg before each roll: at its x, before its last roll.
    const double keep_room = right_list ? x - e.x : e.x - x;
    if (!(keep_room >= spare)) return 0;
    if (dx != 0) most = std::min(most, std::floor((keep_room - spare) / std::abs(dx)) + 1);
    // And the egg's x stays on its side of 0 (where its circle is found as its position).
    if (dx < 0) most = std::min(most, std::floor((x - spare) / -dx));
    if (shelf_frames) *shelf_frames = most >= 1 ? static_cast<int>(most) : 0;
    most = std::min(most, memos);
    return most >= 1 ? static_cast<int>(most) : 0;
}

void EggCourse::gather(World& w) {
    w.watch<RevealMarker>();
    w.watch<RightShelf>();
    w.watch<LeftShelf>();
    w.watch<BasketSpot>();
    const auto entry = [](const Instance& i, int shelf) {
        Entry e;
        e.inst = &i;
        e.shape_of = i.collision_sprite();
        e.x = i.x, e.y = i.y;
        e.xscale = i.image_xscale, e.yscale = i.image_yscale, e.angle = i.image_angle;
        e.shelf = shelf;
        if (e.shape_of) {
            e.shape = &World::placed(i);
            e.edges = &e.shape->edges();
        }
        return e;
    };
    // The instances the world's queries would look at: the active ones, in their order.
    for (auto& list : lists_) list.clear();
    spots_.clear();
    spot_boxes_.clear();
    w.each<RevealMarker>([&](RevealMarker& m) { lists_[markers].push_back(entry(m, 0)); });
    w.each<RightShelf>([&](RightShelf& s) { lists_[right_shelves].push_back(entry(s, s.shelf)); });
    w.each<LeftShelf>([&](LeftShelf& s) { lists_[left_shelves].push_back(entry(s, s.shelf)); });
    // A point query looks at every active spot, its box empty when it has no shape.
    w.each<BasketSpot>([&](BasketSpot& b) {
        spots_.push_back(entry(b, b.spot));
        spot_boxes_.push_back(World::box_of(b));
    });
    version_ = w.watched_version();
    ++gathering_;
    gathered_ = true;
    checked_frame_ = w.frame();
}

bool EggCourse::still() const {
    // The count is unchanged, so every instance gathered is still there and active.
    for (const Entry& e : lists_[markers])
        if (!e.stands(*e.inst, 0)) return false;
    for (const Entry& e : lists_[right_shelves])
        if (!e.stands(*e.inst, static_cast<const RightShelf*>(e.inst)->shelf)) return false;
    for (const Entry& e : lists_[left_shelves])
        if (!e.stands(*e.inst, static_cast<const LeftShelf*>(e.inst)->shelf)) return false;
    for (const Entry& e : spots_)
        if (!e.stands(*e.inst, static_cast<const BasketSpot*>(e.inst)->spot)) return false;
    return true;
}

}  // namespace eggfall
