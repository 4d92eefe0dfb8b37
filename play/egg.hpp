#pragma once
// An egg of any of the four shelves: laid hidden at a hen, revealed near the screen edge,
// rolls and spins down its shelf, falls off the inner end and is caught or breaks.

#include "core/instance.hpp"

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
    // Walls hold the egg; true when it waits at one this frame.
    bool held_by_wall(Game& game);
    void move(Game& game);
    bool caught(Game& game);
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
