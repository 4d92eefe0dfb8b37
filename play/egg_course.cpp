#include "play/egg_course.hpp"

#include <cmath>
#include <limits>

#include "core/game.hpp"
#include "play/basket_spot.hpp"
#include "play/left_shelf.hpp"
#include "play/reveal_marker.hpp"
#include "play/right_shelf.hpp"

namespace eggfall {

EggCourse& EggCourse::kept_by(Game& game) { return game.world.kept<EggCourse>(); }
std::uint64_t EggCourse::watched_version_of(const Game& game) {
    return game.world.watched_version();
}
std::uint64_t EggCourse::frame_of(const Game& game) { return game.frame_count(); }

bool EggCourse::comparing(const Game& game) { return game.world.paths.compare; }

void EggCourse::bring_up_to_date(Game& game) {
    World& w = game.world;
    if (!gathered_ || version_ != w.watched_version()) {
        gather(game);
        return;
    }
    // Comparing: once a frame, nothing gathered has moved without the world being told.
    if (checked_frame_ == game.frame_count()) return;
    checked_frame_ = game.frame_count();
    const bool stood = still();
    w.paths.note(stood, "a shelf, marker or position that moved untold");
    if (!stood) gather(game);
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

void EggCourse::gather(Game& game) {
    World& w = game.world;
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
    checked_frame_ = game.frame_count();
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
