#pragma once
// A kicked egg: kicked off its shelf by a shoe, it flies over the middle on a circle and
// lands on the shelf of the same height on the other side, where it rolls on as an egg.

#include "core/instance.hpp"

namespace eggfall {

class KickedEgg : public Instance {
    EGGFALL_KIND("kicked_egg")
public:
    void create(Game& game) override;
    void step(Game& game) override;
    void alarm(Game& game, int slot) override;
    void fields(FieldVisitor& v) override;

    bool special = false;
    double special_id = 0;
    InstanceId L = kNoInstance;
    // -1 for an egg kicked from a left shelf, 1 from a right shelf.
    int egg_dir = 0;
    // The shelf it was kicked from.
    int egg_id = 0;
    double circlex = 0;
    double circley = 0;
    // Twice the circle's radius: twice its distance from the middle of the screen.
    double radius = 0;
    double t = 0;

private:
    // The shelf it lands on when the point under it met that shelf on its last move; -1 for
    // none. Returns the point of landing in (lx, ly).
    int landing(Game& game, double& lx, double& ly);
    void land(Game& game, int shelf, double lx, double ly);
    bool aimed_ = false;
    bool moved_ = false;
    double prev_x_ = 0;
    double prev_y_ = 0;
};

}  // namespace eggfall
