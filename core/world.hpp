#pragma once
// The instances of the current room and the persistent ones, in creation order, with the
// queries the game uses to reach objects by kind, the freezing rules and the collision queries.
// Frozen and destroyed instances are invisible to every query.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/collision.hpp"
#include "core/instance.hpp"

namespace eggfall {

class Game;

// Play's fast paths (an egg's frame, the autoplayer's remembered paths, the circle tests)
// against the plain code they stand in for, which stays as their reference. Tests turn these
// on; play leaves them off.
struct PathChecks {
    // Play takes the plain code only.
    bool plain = false;
    // Play takes the fast paths, works each of their answers out the plain way too and counts
    // the answers that differ.
    bool compare = false;
    long compared = 0;
    long differed = 0;
    std::string first_difference;
    void note(bool same, const char* what) {
        ++compared;
        if (same) return;
        if (differed++ == 0) first_difference = what;
    }
};

class World {
public:
    // Room for the busiest level's instances from the start, so that a new high of them in
    // the middle of play does not have to grow the lists.
    explicit World(Game& game) : game_(game) {
        instances_.reserve(kInstancesReserved);
        steppers_.reserve(kInstancesReserved);
    }
    static constexpr std::size_t kInstancesReserved = 1024;
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    // Creates an instance at (x, y) and runs its creation at once.
    template <class T>
    T* create(double x, double y) {
        return static_cast<T*>(add(kind_info<T>(), x, y));
    }
    // The same, by kind name; nullptr (and a log line) for a name no kind has.
    Instance* create_by_name(const std::string& kind, double x, double y);

    // Marks the instance; it finishes the handler it is in and then runs nothing more.
    void destroy(Instance* inst);
    template <class T>
    void destroy_all() {
        each<T>([&](T& t) { destroy(&t); });
    }

    // Instances created by `fn` are not visited.
    template <class T, class Fn>
    void each(Fn&& fn) {
        const std::vector<Instance*>* list = of_kind(kind_info<T>());
        if (!list) return;
        const size_t n = list->size();
        for (size_t i = 0; i < n; ++i) {
            Instance* inst = (*list)[i];
            if (inst->active()) fn(static_cast<T&>(*inst));
        }
    }
    template <class T>
    T* first() {
        return first_where<T>([](Instance&) { return true; });
    }
    template <class T>
    int count() {
        int n = 0;
        each<T>([&](T&) { ++n; });
        return n;
    }
    template <class T>
    bool exists() {
        return first<T>() != nullptr;
    }
    // An active instance by id, or nullptr when it has gone (or is frozen).
    Instance* find(InstanceId id);
    template <class T>
    T* find(InstanceId id) {
        Instance* inst = find(id);
        return inst && inst->kind_ == &kind_info<T>() ? static_cast<T*>(inst) : nullptr;
    }
    // By id whatever its state, for scripts and the dump; nullptr once freed.
    Instance* find_any(InstanceId id);

    // Freezing: frozen instances run nothing, are not drawn and are not found by queries.
    void freeze_all();
    void freeze_all_except(const Instance* keep);
    void unfreeze_all();
    // One instance by id, if it still exists.
    void unfreeze(InstanceId id);
    template <class T>
    void unfreeze_kind() {
        for (auto& p : instances_)
            if (!p->destroyed_ && p->kind_ == &kind_info<T>()) p->frozen_ = false;
        changed(kind_info<T>());
    }
    template <class T>
    void freeze_kind() {
        for (auto& p : instances_)
            if (p->kind_ == &kind_info<T>()) p->frozen_ = true;
        changed(kind_info<T>());
    }

    // Collision queries over active instances of kind T, in creation order; the first found.
    // The point lies in T's bounding box.
    template <class T>
    T* at_point(double px, double py) {
        return first_where<T>([&](Instance& i) { return box_of(i).contains(px, py); });
    }
    // The point lies inside T's exact shape.
    template <class T>
    T* point_in_shape(double px, double py) {
        return first_where<T>([&](Instance& i) {
            const Sprite* s = i.collision_sprite();
            return s && point_in_polygon(placed(i).poly, px, py);
        });
    }
    // A circle touches T's bounding box.
    template <class T>
    T* circle_meets(double cx, double cy, double r) {
        return first_where<T>([&](Instance& i) { return circle_meets_box(cx, cy, r, box_of(i)); });
    }
    // The shape of `self`, moved by (dx, dy), overlaps T's shape.
    template <class T>
    T* overlap_at(const Instance& self, double dx, double dy) {
        return overlap_at_where<T>(self, dx, dy, [](const T&) { return true; });
    }
    // The same, among the instances of T that `keep` accepts.
    template <class T, class Keep>
    T* overlap_at_where(const Instance& self, double dx, double dy, Keep&& keep) {
        return overlap_probe_where<T>(probe_of(self), dx, dy, keep);
    }
    // What a probe needs of the moving instance, worked out once for several probes from the
    // same place: whether its shape is round, and the circle if so.
    struct Probe {
        const Instance* self = nullptr;
        bool shaped = false;
        bool round = false;
        double cx = 0, cy = 0, r = 0;
    };
    static Probe probe_of(const Instance& self) {
        Probe p;
        p.self = &self;
        p.shaped = self.collision_sprite() != nullptr;
        p.round = p.shaped && as_circle(self, p.cx, p.cy, p.r);
        return p;
    }
    // overlap_at_where for a probe taken where the instance still stands.
    template <class T, class Keep>
    T* overlap_probe_where(const Probe& probe, double dx, double dy, Keep&& keep) {
        if (!probe.shaped) return nullptr;
        // Most probes look for kinds that are not out (broken shelves, walls): nothing to place.
        const std::vector<Instance*>* list = of_kind(kind_info<T>());
        if (!list || list->empty()) return nullptr;
        const Instance& self = *probe.self;
        if (probe.round) {
            // Round things are tested as circles: no polygon to build or to project.
            double cx = probe.cx, cy = probe.cy;
            const double r = probe.r;
            cx += dx, cy += dy;
            const Box a{cx - r, cy - r, cx + r, cy + r};
            return first_where<T>([&](Instance& i) {
                if (&i == &self || !i.collision_sprite()) return false;
                if (!keep(static_cast<const T&>(i))) return false;
                const PlacedShape& theirs = placed(i);
                const Box& b = theirs.box;
                if (a.right < b.left || b.right < a.left || a.bottom < b.top || b.bottom < a.top)
                    return false;
                return circle_meets(cx, cy, r, theirs);
            });
        }
        // Kept in the world so its storage serves every probe; `keep` must not probe itself.
        PlacedShape& mine = probe_;
        move_into(mine, placed(self), dx, dy);
        return first_where<T>([&](Instance& i) {
            if (&i == &self || !i.collision_sprite()) return false;
            if (!keep(static_cast<const T&>(i))) return false;
            const PlacedShape& theirs = placed(i);
            const Box& a = mine.box;
            const Box& b = theirs.box;
            if (a.right < b.left || b.right < a.left || a.bottom < b.top || b.bottom < a.top)
                return false;
            return polygons_overlap(mine.poly, theirs.poly);
        });
    }
    template <class T>
    T* overlap_probe(const Probe& probe, double dx, double dy) {
        return overlap_probe_where<T>(probe, dx, dy, [](const T&) { return true; });
    }
    // The vertical segment from (sx, y1) to (sx, y2) meets T's bounding box.
    template <class T>
    T* vertical_segment_meets(double sx, double y1, double y2) {
        return first_where<T>(
            [&](Instance& i) { return vertical_segment_meets_box(sx, y1, y2, box_of(i)); });
    }
    // Any kind: the first active instance whose bounding box holds the point.
    Instance* instance_at(double px, double py);

    // The instance's collision shape where it stands; kept until it moves, turns or rescales.
    static const PlacedShape& placed(const Instance& i) {
        const Instance::ShapeKey& k = i.shape_key_;
        if (k.sprite == i.collision_sprite() && k.x == i.x && k.y == i.y &&
            k.xscale == i.image_xscale && k.yscale == i.image_yscale && k.angle == i.image_angle)
            return i.shape_cache_;
        return place_anew(i);
    }
    static PlacedShape moved(const PlacedShape& shape, double dx, double dy);
    // The same into `out`, reusing its storage.
    static void move_into(PlacedShape& out, const PlacedShape& shape, double dx, double dy);
    static Box box_of(const Instance& i) {
        const Sprite* s = i.collision_sprite();
        if (!s) return {i.x, i.y, i.x - 1, i.y - 1};  // an empty box: nothing lies in it
        if (i.image_angle == 0 && s->shape.type == Shape::Type::rect) {
            // The common case without building a polygon.
            const Shape& sh = s->shape;
            const double x1 = i.x + (sh.left - s->xorigin) * i.image_xscale;
            const double x2 = i.x + (sh.right - s->xorigin) * i.image_xscale;
            const double y1 = i.y + (sh.top - s->yorigin) * i.image_yscale;
            const double y2 = i.y + (sh.bottom - s->yorigin) * i.image_yscale;
            return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
        }
        return box_of_shape(i, *s);
    }
    // box_of(i).contains(px, py), sparing a turned ellipse its box when the point is plainly
    // too far away for any turn (a touch goes to every instance).
    static bool box_holds(const Instance& i, double px, double py) {
        const Sprite* s = i.collision_sprite();
        if (s && s->shape.type == Shape::Type::ellipse && i.image_angle != 0 &&
            plainly_outside_turned(i, *s, px, py))
            return false;
        return box_of(i).contains(px, py);
    }
    // The view rectangle the instance's picture covers as drawn (origin, scale and turn
    // applied); none for an instance without a picture to draw.
    static std::optional<Box> picture_box(const Instance& i);
    // A round shape (a circle scaled the same both ways): its centre and radius in the view.
    static bool as_circle(const Instance& i, double& cx, double& cy, double& r) {
        const Sprite* s = i.collision_sprite();
        if (!s || s->shape.type != Shape::Type::ellipse || s->shape.rx != s->shape.ry) return false;
        if (std::abs(i.image_xscale) != std::abs(i.image_yscale)) return false;
        const double lx = (s->shape.cx - s->xorigin) * i.image_xscale;
        const double ly = (s->shape.cy - s->yorigin) * i.image_yscale;
        r = s->shape.rx * std::abs(i.image_xscale);
        if (lx == 0 && ly == 0 && i.x != 0 && i.y != 0 && std::abs(i.image_angle) < 1e300) {
            // Centred on its origin: the turn adds a zero to each coordinate, which leaves a
            // nonzero one as it is (the angle is small enough that its sine and cosine are
            // finite).
            cx = i.x;
            cy = i.y;
            return true;
        }
        turned_centre(i, lx, ly, cx, cy);
        return true;
    }

    // circle_meets_polygon against a placed shape, the fast way unless play takes the plain
    // code (with paths.compare, both, noting whether they agree).
    bool circle_meets(double cx, double cy, double r, const PlacedShape& shape) {
        if (paths.plain) return circle_meets_polygon(cx, cy, r, shape.poly);
        const bool fast = circle_meets_shape(cx, cy, r, shape);
        if (paths.compare)
            paths.note(fast == circle_meets_polygon(cx, cy, r, shape.poly), "a circle test");
        return fast;
    }
    PathChecks paths;

    // Counts every change of which instances of the watched kinds are active (one made,
    // destroyed, frozen or thawed): what was found among them stays right while it stands
    // still. Watching is for good (and cheap: kinds that seldom change).
    void watch(const KindInfo& kind) {
        const size_t s = static_cast<size_t>(kind.slot);
        if (s >= watched_.size()) watched_.resize(s + 1, false);
        watched_[s] = true;
    }
    template <class T>
    void watch() {
        watch(kind_info<T>());
    }
    std::uint64_t watched_version() const { return watched_version_; }
    // The frame being run (or the last one run, between frames).
    std::uint64_t frame() const { return frame_; }
    // Says that code from outside play (a script's field, a test) moved, turned or changed an
    // instance: what was found among its kind is found anew. Play's own code moves none of
    // the watched kinds once they are made, so it never needs to.
    void touched(const Instance& inst) { changed(*inst.kind_); }

    // Something the world keeps for its users, one of each type, made on first use and gone
    // with the world (what the eggs know of the shelves, say).
    template <class T>
    T& kept() {
        static const int slot = next_kept_slot();
        if (kept_.size() <= static_cast<size_t>(slot)) kept_.resize(static_cast<size_t>(slot) + 1);
        auto& p = kept_[static_cast<size_t>(slot)];
        if (!p) p = std::make_unique<Holder<T>>();
        return static_cast<Holder<T>&>(*p).value;
    }

    // Rooms. A change asked for in a handler cuts the rest of the old room's frame.
    void goto_room(const std::string& room);
    bool room_change_pending() const { return !pending_room_.empty(); }
    const std::string& room() const { return room_; }

    // Whether freed instances leave their storage to the next of their kind (not under the
    // address checker, which is to see every use of a freed instance).
    static const bool recycles_storage;

    // Every instance not yet freed, frozen ones included, in creation order.
    std::vector<Instance*> all() const;
    size_t size() const { return instances_.size(); }
    Instance* at(size_t i) const { return instances_[i]; }

private:
    friend class Game;
    template <class T, class Pred>
    T* first_where(Pred&& pred) {
        const std::vector<Instance*>* list = of_kind(kind_info<T>());
        if (!list) return nullptr;
        for (size_t i = 0; i < list->size(); ++i) {
            Instance* p = (*list)[i];
            if (p->active() && pred(*p)) return static_cast<T*>(p);
        }
        return nullptr;
    }
    // The instances of one kind in creation order (destroyed ones until the end of the frame).
    const std::vector<Instance*>* of_kind(const KindInfo& kind) const {
        const size_t s = static_cast<size_t>(kind.slot);
        return s < by_kind_.size() ? &by_kind_[s] : nullptr;
    }
    static const PlacedShape& place_anew(const Instance& i);
    // Notes a change of which instances of the kind are active (of every kind, for all()).
    void changed(const KindInfo& kind) {
        const size_t s = static_cast<size_t>(kind.slot);
        if (s < watched_.size() && watched_[s]) ++watched_version_;
    }
    void changed_all() { ++watched_version_; }
    struct KeptBase {
        virtual ~KeptBase() = default;
    };
    template <class T>
    struct Holder : KeptBase {
        T value;
    };
    static int next_kept_slot();
    static Box box_of_shape(const Instance& i, const Sprite& s);
    static bool plainly_outside_turned(const Instance& i, const Sprite& s, double px, double py);
    static void turned_centre(const Instance& i, double lx, double ly, double& cx, double& cy);
    // Makes an instance of the kind, in storage a freed one of its kind left if there is some.
    Instance* add(const KindInfo& kind, double x, double y);
    // Ends the instance and keeps its storage for the next of its kind.
    void release(Instance* inst);
    // Frees destroyed instances; only at safe points between phases of whole frames.
    void compact();
    // Brings alarmed_ up to date for the alarm phase: in go the instances whose alarms started,
    // out go those with none running.
    void gather_alarmed();
    // Leaves the current room: every instance but the persistent ones goes.
    std::string take_pending_room();
    void clear_room();

    Game& game_;
    // The frame being run (or the last one run, between frames); alarms note it when set.
    std::uint64_t frame_ = 0;
    // Owned here: made in storage of spare_by_kind_ or of the heap, ended by release().
    std::vector<Instance*> instances_;
    // The same instances, one list per kind, so a query for one kind walks only that kind.
    std::vector<std::vector<Instance*>> by_kind_;
    // The instances whose kind has a step of its own, in creation order: the step phase walks
    // only these, so the many passive instances cost it nothing.
    std::vector<Instance*> steppers_;
    // The instances that may have a running alarm, in creation order, and those whose alarms
    // started since the alarm phase last gathered them.
    std::vector<Instance*> alarmed_;
    std::vector<Instance*> alarm_started_;
    // Storage of freed instances, per kind: eggs come and go all level long, and a steady frame
    // reuses their storage instead of asking the heap for it.
    std::vector<std::vector<void*>> spare_by_kind_;
    InstanceId next_id_ = 100001;
    // A moved shape for a probe, kept so its storage serves every probe.
    PlacedShape probe_;
    std::vector<bool> watched_;
    std::uint64_t watched_version_ = 0;
    std::vector<std::unique_ptr<KeptBase>> kept_;
    // Some instance was destroyed since the last compact().
    bool any_destroyed_ = false;
    std::string room_;
    std::string pending_room_;
};

}  // namespace eggfall
