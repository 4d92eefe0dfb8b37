#include "play/egg_course.hpp"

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

void EggCourse::bring_up_to_date(Game& game) {
    // Instances made, gone, frozen or thawed show in the world's count at once; a move (a
    // script's, between frames: the play room's code never moves these once made) is looked
    // for once a frame.
    if (!gathered_ || version_ != game.world.watched_version() || !still()) gather(game);
    checked_frame_ = game.frame_count();
}

const RightShelf* EggCourse::right_shelf_met(World& w, const World::Probe& probe, double dx,
                                             double dy, const double* inner_of) const {
    const Entry* e = first_met(w, right_, probe, dx, dy, [inner_of](const Entry& s) {
        return !inner_of || *inner_of >= s.x;
    });
    return e ? static_cast<const RightShelf*>(e->inst) : nullptr;
}

const LeftShelf* EggCourse::left_shelf_met(World& w, const World::Probe& probe, double dx,
                                           double dy, const double* inner_of) const {
    const Entry* e = first_met(w, left_, probe, dx, dy, [inner_of](const Entry& s) {
        return !inner_of || *inner_of <= s.x;
    });
    return e ? static_cast<const LeftShelf*>(e->inst) : nullptr;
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
        if (e.shape_of) e.shape = &World::placed(i);
        return e;
    };
    // The instances the world's queries would look at: the active ones, in their order.
    markers_.clear();
    right_.clear();
    left_.clear();
    spots_.clear();
    spot_boxes_.clear();
    w.each<RevealMarker>([&](RevealMarker& m) { markers_.push_back(entry(m, 0)); });
    w.each<RightShelf>([&](RightShelf& s) { right_.push_back(entry(s, s.shelf)); });
    w.each<LeftShelf>([&](LeftShelf& s) { left_.push_back(entry(s, s.shelf)); });
    // A point query looks at every active spot, its box empty when it has no shape.
    w.each<BasketSpot>([&](BasketSpot& b) {
        spots_.push_back(entry(b, 0));
        spot_boxes_.push_back(World::box_of(b));
    });
    version_ = w.watched_version();
    gathered_ = true;
    checked_frame_ = game.frame_count();
}

bool EggCourse::still() const {
    // The counts are unchanged, so every instance gathered is still there and active.
    for (const Entry& e : markers_)
        if (!e.stands(*e.inst, 0)) return false;
    for (const Entry& e : right_)
        if (!e.stands(*e.inst, static_cast<const RightShelf*>(e.inst)->shelf)) return false;
    for (const Entry& e : left_)
        if (!e.stands(*e.inst, static_cast<const LeftShelf*>(e.inst)->shelf)) return false;
    for (const Entry& e : spots_)
        if (!e.stands(*e.inst, 0)) return false;
    return true;
}

}  // namespace eggfall
