#pragma once
// What an egg meets on its way that stays where the play room put it: the reveal markers, the
// shelves and the catching positions. Gathered once and kept while none of them is made,
// destroyed, frozen, thawed or moved, so that an egg's frame asks a handful of boxes and edges
// instead of walking the world; each query answers exactly as the world's own would.

#include <array>
#include <cstdint>
#include <vector>

#include "core/instance.hpp"
#include "core/world.hpp"

namespace eggfall {

class Game;
class LeftShelf;
class RightShelf;

class EggCourse {
public:
    // The course of the game's world as it stands now: gathered anew when something in it
    // changed (checked once a frame for moves, at every call for instances made or gone).
    static EggCourse& of(Game& game) {
        EggCourse& c = kept_by(game);
        if (c.gathered_ && c.version_ == watched_version_of(game) &&
            c.checked_frame_ == frame_of(game))
            return c;
        c.bring_up_to_date(game);
        return c;
    }

    // As world.overlap_probe_where<RevealMarker>(probe, dx, dy, any): whether one is met.
    // The probe must be round.
    bool marker_met(World& w, const World::Probe& probe, double dx, double dy) const {
        return first_met(w, markers_, probe, dx, dy, [](const Entry&) { return true; }) != nullptr;
    }
    // As world.overlap_probe_where<RightShelf>(probe, dx, dy, keep) for the shelves whose x is
    // at most (inner_of) or any; the probe must be round.
    const RightShelf* right_shelf_met(World& w, const World::Probe& probe, double dx, double dy,
                                      const double* inner_of) const;
    // The same for the left shelves, those whose x is at least inner_of.
    const LeftShelf* left_shelf_met(World& w, const World::Probe& probe, double dx, double dy,
                                    const double* inner_of) const;
    // As world.at_point<BasketSpot>(px, py) != nullptr.
    bool spot_holds(double px, double py) const {
        for (const Box& b : spot_boxes_)
            if (b.contains(px, py)) return true;
        return false;
    }

private:
    struct Entry {
        const Instance* inst = nullptr;
        const Sprite* shape_of = nullptr;
        double x = 0, y = 0, xscale = 0, yscale = 0, angle = 0;
        int shelf = 0;
        const PlacedShape* shape = nullptr;
        bool stands(const Instance& i, int id) const {
            return i.collision_sprite() == shape_of && i.x == x && i.y == y &&
                   i.image_xscale == xscale && i.image_yscale == yscale &&
                   i.image_angle == angle && id == shelf;
        }
    };

    template <class Keep>
    static const Entry* first_met(World& w, const std::vector<Entry>& list,
                                  const World::Probe& probe, double dx, double dy, Keep&& keep) {
        // The very sums and tests of World::overlap_probe_where for a round probe.
        double cx = probe.cx, cy = probe.cy;
        const double r = probe.r;
        cx += dx, cy += dy;
        const Box a{cx - r, cy - r, cx + r, cy + r};
        for (const Entry& e : list) {
            if (e.inst == probe.self || !e.shape_of || !keep(e)) continue;
            const Box& b = e.shape->box;
            if (a.right < b.left || b.right < a.left || a.bottom < b.top || b.bottom < a.top)
                continue;
            if (w.circle_meets(cx, cy, r, *e.shape)) return &e;
        }
        return nullptr;
    }

    static EggCourse& kept_by(Game& game);
    static std::uint64_t watched_version_of(const Game& game);
    static std::uint64_t frame_of(const Game& game);
    void bring_up_to_date(Game& game);
    // Whether everything gathered still stands as it was.
    bool still() const;
    void gather(Game& game);

    std::vector<Entry> markers_, right_, left_, spots_;
    std::vector<Box> spot_boxes_;
    // What the world counted of the watched kinds when they were gathered.
    std::uint64_t version_ = 0;
    bool gathered_ = false;
    std::uint64_t checked_frame_ = 0;
};

}  // namespace eggfall
