#pragma once
// An egg of any of the four shelves: laid hidden at a hen, revealed near the screen edge,
// rolls and spins down its shelf, falls off the inner end and is caught or breaks.

#include "core/instance.hpp"
#include "core/world.hpp"
#include "play/egg_course.hpp"

namespace eggfall {

class Egg : public Instance {
    EGGFALL_KIND("egg")
public:
    void create(Game& game) override;
    void step(Game& game) override;
    void alarm(Game& game, int slot) override;
    void fields(FieldVisitor& v) override;

    // The shelf the egg belongs to now; changes on a broken upper shelf.
    int shelf = 0;
    double speed = 0;
    int spin = 15;
    // Held by a wall.
    bool held = false;
    bool frozen = false;
    bool blink = false;
    // Taken by a flight or a kick; removed in its next frame.
    bool taken = false;
    // The carried special item: whether there is one, which instance, its kind as last seen,
    // and whether the egg came from a kicked egg landing.
    bool has_item = false;
    InstanceId item = kNoInstance;
    double item_kind = 0;
    bool from_kick = false;

private:
    // The frame as first written, the reference of the fast one (world.paths.plain plays it).
    void step_plain(Game& game);
    // Walls hold the egg; true when it waits at one this frame.
    bool held_by_wall(Game& game);
    void move(Game& game);
    bool caught(Game& game);
    // The fast frame's parts, each giving what the plain one gives: the items' queries asked
    // only about what is out (`way`, bits of ItemHooks::InTheWay), the play room's shelves,
    // markers and positions through the course gathered of them.
    // Which way it went: 1 along a right shelf, 2 along a left one (`on`, the shelf found after
    // the roll, in both), 0 otherwise.
    int move_on_course(Game& game, const EggCourse& course, const World::Probe& here,
                       const Instance*& on, unsigned way);
    bool caught_on_course(Game& game, const EggCourse& course, unsigned way);
    // What the frame does once the egg is caught, breaks or rolls on.
    void end_of_frame(Game& game, bool was_caught);
    // What the egg's last full askings of the course found: of the right shelves, the left
    // shelves, the reveal markers, and the catching positions.
    EggCourse::Memo right_memo_, left_memo_, marker_memo_;
    EggCourse::PointMemo spot_memo_;
    // An egg rolling along a shelf with nothing out in its way (walls only hold it or let it
    // go): for how many frames more every asking of its frame answers as in the last one
    // (EggCourse::rolling_frames), while it stands where that roll left it, at the same speed,
    // shape and shelf id.
    struct Track {
        std::uint64_t gathering = 0;
        int frames = 0;
        bool right = false;  // along a right shelf (rolling left)
        double x = 0, y = 0, speed = 0;
        int shelf = 0;
        const Instance* on = nullptr;  // the shelf it rolls along
        const Sprite* shape = nullptr;
        double xscale = 0, yscale = 0;
    } track_;
    bool on_track(const EggCourse& course) const {
        return track_.frames > 0 && track_.gathering == course.gathering() && x == track_.x &&
               y == track_.y && speed == track_.speed && shelf == track_.shelf &&
               collision_sprite() == track_.shape && image_xscale == track_.xscale &&
               image_yscale == track_.yscale;
    }
    // The frame's roll along the track, and the track laid anew after a frame asked in full.
    void roll_on_track(Game& game, EggCourse& course);
    void lay_track(World& w, const EggCourse& course, int went, const Instance* on);
};

// How an egg moves, for the egg itself and for whoever predicts it (the autoplayer).
// A rolling egg sinks 1 pixel for every kEggSlope it rolls along its shelf.
inline constexpr double kEggSlope = 4;
// Off a shelf an egg falls this much faster than it rolls.
inline constexpr double kEggFallExtra = 5;
// The ground line, above the bottom of the view; an egg below it breaks.
inline constexpr double kEggGroundAbove = 60;

// The egg's roll speed this frame: items ride at 3, mixed speeds give each shelf its own.
double egg_roll_speed(const Game& game, const Egg& egg);

}  // namespace eggfall
