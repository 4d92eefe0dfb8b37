/*
 * Keeps the instances from creation to release. add() makes one, enters it in the lists and runs
 * its create(); destroy() only marks it, and compact() later takes marked ones out of every list
 * and ends them. Ids rise in creation order and the lists keep that order, which the lookup by id
 * and the alarm merge rely on. Changes of the active set are passed to changed() or changed_all(),
 * so results remembered against watched_version() can be dropped.
 */
#include "core/world.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

#include "core/game.hpp"

#if defined(__SANITIZE_ADDRESS__)
#define EGGFALL_ADDRESS_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Tested in a nested #if because a compiler without __has_feature could not parse the call.
#define EGGFALL_ADDRESS_CHECKED 1
#endif
#endif
#ifndef EGGFALL_ADDRESS_CHECKED
#define EGGFALL_ADDRESS_CHECKED 0
#endif

namespace eggfall {

const bool World::recycles_storage = !EGGFALL_ADDRESS_CHECKED;

World::~World() {
    // Releasing comes first: it may park storage in the spare lists, which the loop below then
    // returns to the heap.
    for (Instance* p : instances_) release(p);
    instances_.clear();
    for (auto& spare : spare_by_kind_)
        for (void* storage : spare) ::operator delete(storage);
}

Instance* World::add(const KindInfo& kind, double x, double y) {
    const size_t slot = static_cast<size_t>(kind.slot);
    if (slot >= by_kind_.size()) {
        // Both tables grow together, so release() can index the spare lists by any slot that was
        // ever added.
        by_kind_.resize(slot + 1);
        spare_by_kind_.resize(slot + 1);
    }
    std::vector<void*>& spare = spare_by_kind_[slot];
    void* storage;
    if (spare.empty()) {
        storage = ::operator new(kind.size);
    } else {
        storage = spare.back();
        spare.pop_back();
    }
    Instance* raw;
    try {
        raw = kind.make_at(storage);
    } catch (...) {
        // The instance is in no list yet, so keeping its storage for the next attempt is all the
        // undoing needed.
        spare.push_back(storage);
        throw;
    }
    raw->kind_ = &kind;
    raw->id_ = next_id_++;
    raw->alarms.clock_ = &frame_;
    raw->alarms.started_ = &alarm_started_;
    raw->alarms.self_ = raw;
    if (raw->alarms.running_ != 0) {
        // Set while it was made, before it knew the world.
        alarm_started_.push_back(raw);
        raw->alarms.listed_ = true;
    }
    raw->x = x;
    raw->y = y;
    instances_.push_back(raw);
    by_kind_[slot].push_back(raw);
    changed(kind);
    if (kind.steps) steppers_.push_back(raw);
    // Runs last, when the instance has its id, clock and position and queries can find it.
    // Instances made inside it are listed after this one.
    raw->create(game_);
    return raw;
}

void World::release(Instance* inst) {
    // Fetched before the destructor runs, since the pointer to it lives in the instance.
    const KindInfo& kind = *inst->kind_;
    void* storage = dynamic_cast<void*>(inst);  // the whole object, where make_at made it
    inst->~Instance();
#if EGGFALL_ADDRESS_CHECKED
    // Under the address checker storage is freed at once, so that a stale pointer to a freed
    // instance is caught rather than finding the next instance of its kind.
    (void)kind;
    ::operator delete(storage);
#else
    spare_by_kind_[static_cast<size_t>(kind.slot)].push_back(storage);
#endif
}

Instance* World::create_by_name(const std::string& kind, double x, double y) {
    const KindInfo* info = find_kind(kind);
    if (!info) {
        game_.log("no object kind is called " + kind);
        return nullptr;
    }
    return add(*info, x, y);
}

// The memory stays valid until compact(), so loops and handlers still holding the pointer can
// finish. Null is ignored.
void World::destroy(Instance* inst) {
    if (!inst) return;
    inst->destroyed_ = true;
    any_destroyed_ = true;
    changed(*inst->kind_);
}

int World::next_kept_slot() {
    static std::atomic<int> next{0};
    return next.fetch_add(1);
}

Instance* World::find(InstanceId id) {
    Instance* inst = find_any(id);
    return inst && inst->active() ? inst : nullptr;
}

// Finds frozen instances, but not destroyed ones, even while these still await compact().
Instance* World::find_any(InstanceId id) {
    if (id == kNoInstance) return nullptr;
    // Ids grow with creation order, so a binary search finds the instance.
    auto it = std::lower_bound(instances_.begin(), instances_.end(), id,
                               [](const Instance* p, InstanceId v) { return p->id_ < v; });
    if (it == instances_.end() || (*it)->id_ != id || (*it)->destroyed_) return nullptr;
    return *it;
}

void World::freeze_all() {
    for (auto& p : instances_) p->frozen_ = true;
    changed_all();
}

// Also thaws `keep` if it was frozen; with null, every instance is frozen.
void World::freeze_all_except(const Instance* keep) {
    for (Instance* p : instances_) p->frozen_ = p != keep;
    changed_all();
}

void World::unfreeze_all() {
    for (auto& p : instances_) p->frozen_ = false;
    changed_all();
}

void World::unfreeze(InstanceId id) {
    if (Instance* inst = find_any(id)) {
        inst->frozen_ = false;
        changed(*inst->kind_);
    }
}

// Where several boxes hold the point, the oldest instance wins.
Instance* World::instance_at(double px, double py) {
    for (auto& p : instances_) {
        if (p->active() && p->collision_sprite() && box_of(*p).contains(px, py)) return p;
    }
    return nullptr;
}

const PlacedShape& World::place_anew(const Instance& i) {
    const Sprite* s = i.collision_sprite();
    if (s)
        place_shape_into(i.shape_cache_, *s, i.x, i.y, i.image_xscale, i.image_yscale,
                         i.image_angle);
    else i.shape_cache_ = PlacedShape{};
    // Must record exactly the values placed() compares, or a stale shape would be returned after a
    // change.
    i.shape_key_ = {s, i.x, i.y, i.image_xscale, i.image_yscale, i.image_angle};
    return i.shape_cache_;
}

PlacedShape World::moved(const PlacedShape& shape, double dx, double dy) {
    PlacedShape out;
    move_into(out, shape, dx, dy);
    return out;
}

// `out` must not be `shape` itself, as its points are assigned from that shape's range.
void World::move_into(PlacedShape& out, const PlacedShape& shape, double dx, double dy) {
    out.changed();
    out.poly.assign(shape.poly.begin(), shape.poly.end());
    for (auto& v : out.poly) v.x += dx, v.y += dy;
    out.box = {shape.box.left + dx, shape.box.top + dy, shape.box.right + dx,
               shape.box.bottom + dy};
}

// Takes an offset from the origin that is already scaled. Turned by 90 degrees, (10, 0) ends 10
// above the origin.
void World::turned_centre(const Instance& i, double lx, double ly, double& cx, double& cy) {
    double c, sn;
    cos_sin_degrees(i.image_angle, c, sn);
    cx = i.x + lx * c + ly * sn;
    cy = i.y - lx * sn + ly * c;
}

// True is certain, false only means the real box must be asked. With radius 10 centred on the
// origin, a point 11 to the right is ruled out.
bool World::plainly_outside_turned(const Instance& i, const Sprite& s, double px, double py) {
    // Every corner lies within the centre's offset plus the larger half axis of the origin,
    // whatever the turn; the margin is far beyond the rounding of the corners.
    const Shape& sh = s.shape;
    const double ax = std::abs(i.image_xscale), ay = std::abs(i.image_yscale);
    const double reach = std::abs(sh.cx - s.xorigin) * ax + std::abs(sh.cy - s.yorigin) * ay +
                         std::max(sh.rx * ax, sh.ry * ay);
    // An infinite or NaN reach proves nothing, so the full test decides.
    if (!std::isfinite(reach)) return false;
    const double mx = reach + 1e-9 * (1 + std::abs(i.x) + reach);
    const double my = reach + 1e-9 * (1 + std::abs(i.y) + reach);
    return px < i.x - mx || px > i.x + mx || py < i.y - my || py > i.y + my;
}

Box World::box_of_shape(const Instance& i, const Sprite& s) {
    if (i.image_angle == 0 && s.shape.type == Shape::Type::ellipse) {
        const Shape& sh = s.shape;
        const double x1 = i.x + (sh.cx - sh.rx - s.xorigin) * i.image_xscale;
        const double x2 = i.x + (sh.cx + sh.rx - s.xorigin) * i.image_xscale;
        const double y1 = i.y + (sh.cy - sh.ry - s.yorigin) * i.image_yscale;
        const double y2 = i.y + (sh.cy + sh.ry - s.yorigin) * i.image_yscale;
        // A negative scale swaps the sides: at x 100 with radius 8, centred on the origin and
        // scaled by -2, x1 is 116 and x2 is 84.
        return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    }
    // A turned egg's box without its polygon.
    if (s.shape.type == Shape::Type::ellipse)
        return ellipse_box(s, i.x, i.y, i.image_xscale, i.image_yscale, i.image_angle);
    return placed(i).box;
}

std::optional<Box> World::picture_box(const Instance& i) {
    const Sprite* s = i.sprite;
    if (!s || !s->drawable()) return std::nullopt;
    const double rad = i.image_angle * std::numbers::pi / 180.0;
    const double c = std::cos(rad);
    const double sn = std::sin(rad);
    Box box;
    // Walks the corners from top left through top right and bottom right to bottom left. A 32x16
    // picture with origin (0, 0), turned by 90 degrees at (100, 100), covers x 100 to 116 and y 68
    // to 100.
    for (int k = 0; k < 4; ++k) {
        const double lx = ((k == 1 || k == 2) ? s->width : 0) - s->xorigin;
        const double ly = (k >= 2 ? s->height : 0) - s->yorigin;
        // Counterclockwise on a screen whose y grows downward, as the shapes are placed.
        const double vx = i.x + lx * i.image_xscale * c + ly * i.image_yscale * sn;
        const double vy = i.y - lx * i.image_xscale * sn + ly * i.image_yscale * c;
        if (k == 0) box = {vx, vy, vx, vy};
        box.left = std::min(box.left, vx), box.right = std::max(box.right, vx);
        box.top = std::min(box.top, vy), box.bottom = std::max(box.bottom, vy);
    }
    return box;
}

// Only notes the name; a second call before it is taken replaces the first.
void World::goto_room(const std::string& room) { pending_room_ = room; }

std::string World::take_pending_room() {
    std::string r = std::move(pending_room_);
    // A moved-from string has no guaranteed content, and room_change_pending() relies on it being
    // empty.
    pending_room_.clear();
    return r;
}

void World::clear_room() {
    for (auto& p : instances_)
        if (!p->persistent) p->destroyed_ = true, any_destroyed_ = true;
    changed_all();
    // Frees the marked instances at once, so no pointer to a non-persistent one may be used after
    // this.
    compact();
}

void World::compact() {
    if (!any_destroyed_) return;
    any_destroyed_ = false;
    // The secondary lists are cleaned first, because their test reads destroyed_ from instances
    // that the last loop ends.
    for (auto& list : by_kind_)
        std::erase_if(list, [](const Instance* p) { return p->destroyed_; });
    std::erase_if(steppers_, [](const Instance* p) { return p->destroyed_; });
    std::erase_if(alarmed_, [](const Instance* p) { return p->destroyed_; });
    std::erase_if(alarm_started_, [](const Instance* p) { return p->destroyed_; });
    size_t kept = 0;
    // Survivors slide down in place and keep their order, so instances_ stays sorted by id.
    for (Instance* p : instances_) {
        if (p->destroyed_) release(p);
        else instances_[kept++] = p;
    }
    instances_.resize(kept);
}

void World::gather_alarmed() {
    size_t kept = 0;
    for (Instance* p : alarmed_) {
        // listed_ is cleared whenever an instance leaves the lists, marking that it is no longer
        // in either of them.
        if (p->alarms.running_ != 0) alarmed_[kept++] = p;
        else p->alarms.listed_ = false;
    }
    alarmed_.resize(kept);
    if (alarm_started_.empty()) return;
    // Ids rise with creation, so id order is creation order.
    const auto by_id = [](const Instance* a, const Instance* b) { return a->id_ < b->id_; };
    const size_t old_end = alarmed_.size();
    for (Instance* p : alarm_started_) {
        if (p->alarms.running_ != 0) alarmed_.push_back(p);
        else p->alarms.listed_ = false;
    }
    alarm_started_.clear();
    // Taken from an index after the pushes, since growing the vector would invalidate an earlier
    // iterator.
    const auto mid = alarmed_.begin() + static_cast<std::ptrdiff_t>(old_end);
    // Sorted newcomers are then merged by rotation: with 3, 7, 9 listed and 5, 12 new, 5 moves in
    // before 7 and 12 stays put.
    std::sort(mid, alarmed_.end(), by_id);
    // Mostly the new ones are the newest; otherwise each goes to its place.
    for (auto it = mid; it != alarmed_.end(); ++it)
        std::rotate(std::upper_bound(alarmed_.begin(), it, *it, by_id), it, it + 1);
}

// A copy, so creating instances while walking it is harmless; its pointers last until the next
// compact().
std::vector<Instance*> World::all() const {
    std::vector<Instance*> out;
    out.reserve(instances_.size());
    for (const auto& p : instances_)
        if (!p->destroyed_) out.push_back(p);
    return out;
}

}  // namespace eggfall
