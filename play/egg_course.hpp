#pragma once
// What an egg meets on its way that stays where the play room put it: the reveal markers, the
// shelves and the catching positions. Gathered once and kept while none of them is made,
// destroyed, frozen, thawed or moved, so that an egg's frame asks a handful of boxes and edges
// instead of walking the world; each query answers exactly as the world's own would.
//
// An egg also keeps, for each query, what the last full asking found (a Memo): which shelf its
// circle met, by which edge, and how far the circle could move before any shelf ahead of that
// one could be met. While the egg rolls along its shelf the next asking only checks that edge
// again; the full asking comes once the egg has used up that room.

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/instance.hpp"
#include "core/world.hpp"
#include "play/item_hooks.hpp"
#include "play/left_shelf.hpp"
#include "play/right_shelf.hpp"

namespace eggfall {

class Game;

class EggCourse {
public:
    // The course of the game's world as it stands now: gathered anew when one of its kinds was
    // made, destroyed, frozen, thawed or touched (world.touched: play's code never moves them
    // once made). With world.paths.compare, once a frame, that nothing moved untold.
    static EggCourse& of(World& w) {
        EggCourse& c = w.kept<EggCourse>();
        if (c.gathered_ && c.version_ == w.watched_version() && !w.paths.compare) return c;
        c.bring_up_to_date(w);
        return c;
    }

    // What the items put in an egg's way (ItemHooks::in_the_way), asked again only once the
    // watched kinds changed (its answer changes only with them) or other hooks took over.
    unsigned in_the_way(World& w, ItemHooks& items, Game& game) {
        if (way_known_ && way_hooks_ == &items && way_version_ == w.watched_version() &&
            !w.paths.compare)
            return way_;
        const unsigned way = items.in_the_way(game);
        if (w.paths.compare && way_known_ && way_hooks_ == &items &&
            way_version_ == w.watched_version())
            w.paths.note(way == way_, "what the items put in an egg's way");
        way_ = way;
        way_hooks_ = &items;
        way_version_ = w.watched_version();
        way_known_ = true;
        return way;
    }

    // Counts the gatherings: while it stands, the shelves, markers and positions (with their
    // shelf ids and spot numbers) stand as they did.
    std::uint64_t gathering() const { return gathering_; }

    // What an egg keeps of its last full asking of one list.
    struct Memo {
        std::uint64_t gathering = 0;  // the course's gathering it belongs to (0: none)
        int list = -1;
        double r = 0, cx = 0, cy = 0;
        // The first entry met (-1: none), and the edge that met it.
        int found = -1, line = -1;
        // While the centre stays this close to (cx, cy) (its moves in x and y added up), no
        // entry before `found` (or, with none found, none at all) is met.
        double clear = -1;
        // The centre of the last asking and the first entry met from it (kept or not; -2:
        // none asked): asked from the very same centre, the same are met.
        double last_cx = 0, last_cy = 0;
        int last_found = -2;
    };
    // What an egg keeps of its last full asking of the catching positions.
    struct PointMemo {
        std::uint64_t gathering = 0;
        double px = 0, py = 0;
        double clear = -1;  // no box holds a point this close to (px, py)
    };

    // As world.overlap_probe_where<RevealMarker>(probe, dx, dy, any) != nullptr. The probe
    // must be round.
    bool marker_met(World& w, const World::Probe& probe, double dx, double dy, Memo& memo) const {
        return first_met(w, markers, probe, dx, dy, Keep::any, 0, memo) != nullptr;
    }
    // As world.overlap_probe_where<RightShelf>(probe, dx, dy, keep), keeping the shelves whose
    // x is at most *inner_of (all of them for nullptr). The probe must be round.
    const RightShelf* right_shelf_met(World& w, const World::Probe& probe, double dx, double dy,
                                      const double* inner_of, Memo& memo) const {
        const Entry* e =
            first_met(w, right_shelves, probe, dx, dy, inner_of ? Keep::x_at_most : Keep::any,
                      inner_of ? *inner_of : 0, memo);
        return e ? static_cast<const RightShelf*>(e->inst) : nullptr;
    }
    // The same for the left shelves, keeping those whose x is at least *inner_of.
    const LeftShelf* left_shelf_met(World& w, const World::Probe& probe, double dx, double dy,
                                    const double* inner_of, Memo& memo) const {
        const Entry* e =
            first_met(w, left_shelves, probe, dx, dy, inner_of ? Keep::x_at_least : Keep::any,
                      inner_of ? *inner_of : 0, memo);
        return e ? static_cast<const LeftShelf*>(e->inst) : nullptr;
    }
    // For an egg that has just rolled along a shelf of the right (or the left) list, the
    // memos of its last askings of the shelves standing at its circle's centre (cx, cy), as
    // probed, and its point (x, y): how many frames more, rolling on by (dx, dy) a frame, its
    // askings of the shelves before and after its move, and of the catching positions, would
    // answer as now. The shelves' answers are those their memos would give (the circle keeps
    // within the memo's room, the shelf's edge keeps holding it, the shelf still takes it); the
    // positions' boxes stay apart from the point; all with room to spare for the rounding of the
    // rolls. 0 where that is not plain. (The reveal markers an egg passes at the screen's edge
    // are asked each frame.) `shelf_frames`, if given, gets the frames allowed but for the memos'
    // room: more than the memos allow, their askings are worth making anew from here.
    int rolling_frames(bool right_list, const Memo& own, const Memo& other, double cx, double cy,
                       double x, double y, double r, double dx, double dy,
                       int* shelf_frames = nullptr) const;
    // Asks a list in full from the circle at (cx, cy) and keeps what it found in the memo (as
    // the queries above do when their memo does not answer).
    void ask_anew(World& w, bool right_list, double cx, double cy, double r, Memo& memo) const {
        ask_all(w, right_list ? right_shelves : left_shelves, nullptr, cx, cy, r, Keep::any, 0,
                &memo);
    }

    // As world.at_point<BasketSpot>(px, py) != nullptr.
    bool spot_holds(World& w, double px, double py, PointMemo& memo) const {
        if (memo.gathering == gathering_ && !w.paths.compare &&
            std::abs(px - memo.px) + std::abs(py - memo.py) < memo.clear)
            return false;
        return spot_holds_asked(w, px, py, memo);
    }

private:
    struct Entry {
        const Instance* inst = nullptr;
        const Sprite* shape_of = nullptr;
        double x = 0, y = 0, xscale = 0, yscale = 0, angle = 0;
        int shelf = 0;
        const PlacedShape* shape = nullptr;
        const ConvexEdges* edges = nullptr;
        bool stands(const Instance& i, int id) const {
            return i.collision_sprite() == shape_of && i.x == x && i.y == y &&
                   i.image_xscale == xscale && i.image_yscale == yscale && i.image_angle == angle &&
                   id == shelf;
        }
    };
    enum List { markers = 0, right_shelves = 1, left_shelves = 2 };
    enum class Keep { any, x_at_most, x_at_least };

    // The first entry of the list that `keep` keeps and the probe's circle, moved by (dx, dy),
    // meets: the very sums and tests of World::overlap_probe_where for a round probe, asked
    // through the memo where it answers.
    const Entry* first_met(World& w, List list, const World::Probe& probe, double dx, double dy,
                           Keep keep, double at, Memo& memo) const {
        double cx = probe.cx, cy = probe.cy;
        const double r = probe.r;
        cx += dx, cy += dy;
        const Entry* answer;
        if (memo.gathering == gathering_ && memo.list == list && memo.r == r &&
            memo_answers(list, cx, cy, r, keep, at, memo, answer)) {
            if (w.paths.compare) compare_memo(w, list, probe.self, cx, cy, r, keep, at, answer);
            return answer;
        }
        return ask_all(w, list, probe.self, cx, cy, r, keep, at, &memo);
    }
    // What the memo of the same list and circle size tells of the circle at (cx, cy), when it
    // tells: false where the list must be asked in full.
    bool memo_answers(List list, double cx, double cy, double r, Keep keep, double at, Memo& memo,
                      const Entry*& answer) const {
        if (memo.last_found >= -1 && cx == memo.last_cx && cy == memo.last_cy) {
            // Asked from here a moment ago (the egg's probe after its last move).
            answer =
                memo.last_found < 0 ? nullptr : &lists_[list][static_cast<size_t>(memo.last_found)];
            return !answer || kept(*answer, keep, at);
        }
        if (!(std::abs(cx - memo.cx) + std::abs(cy - memo.cy) < memo.clear)) return false;
        // No entry before the one found last time is met from here; the one found is, if its
        // edge still plainly holds the circle.
        if (memo.found < 0) {
            remember_last(memo, cx, cy, -1);
            answer = nullptr;
            return true;
        }
        const Entry& e = lists_[list][static_cast<size_t>(memo.found)];
        if (!e.edges->near_line(memo.line, cx, cy, r)) return false;
        remember_last(memo, cx, cy, memo.found);
        answer = &e;
        return kept(e, keep, at);
    }
    static void remember_last(Memo& memo, double cx, double cy, int found) {
        memo.last_cx = cx;
        memo.last_cy = cy;
        memo.last_found = found;
    }
    // Play compares: the memo's answer against the list asked in full.
    void compare_memo(World& w, List list, const Instance* self, double cx, double cy, double r,
                      Keep keep, double at, const Entry* answer) const;
    bool spot_holds_asked(World& w, double px, double py, PointMemo& memo) const;
    const Entry* ask_all(World& w, List list, const Instance* self, double cx, double cy, double r,
                         Keep keep, double at, Memo* memo) const;
    static bool kept(const Entry& e, Keep keep, double at) {
        return keep == Keep::any || (keep == Keep::x_at_most ? at >= e.x : at <= e.x);
    }
    const std::vector<Entry>& entries(List list) const { return lists_[list]; }

    void bring_up_to_date(World& w);
    // Whether everything gathered still stands as it was.
    bool still() const;
    void gather(World& w);

    std::vector<Entry> lists_[3];
    std::vector<Entry> spots_;
    std::vector<Box> spot_boxes_;
    // What the world counted of the watched kinds when they were gathered, and how many
    // gatherings there have been (memos of an earlier one are of no use).
    std::uint64_t version_ = 0;
    std::uint64_t gathering_ = 0;
    bool gathered_ = false;
    std::uint64_t checked_frame_ = 0;
    // The last answer of in_the_way, the hooks that gave it and the world's count then.
    unsigned way_ = 0;
    const ItemHooks* way_hooks_ = nullptr;
    std::uint64_t way_version_ = 0;
    bool way_known_ = false;
};

}  // namespace eggfall
