#pragma once
// A kicked egg: kicked off its shelf by a shoe, it flies over the middle on a circle and
// lands on the shelf of the same height on the other side, where it rolls on as an egg. One
// whose circle misses that shelf lands, after a full turn, on the other shelf of that side.

#include "core/instance.hpp"

namespace eggfall {

class KickedEgg : public Instance {
    EGGFALL_KIND("kicked_egg")
public:
    void create(Game& game) override;
    void step(Game& game) override;
    void alarm(Game& game, int slot) override;
    void fields(FieldVisitor& v) override;

    bool has_item = false;
    double item_kind = 0;
    InstanceId item = kNoInstance;
    // -1 for an egg kicked from a left shelf, 1 from a right shelf.
    int side = 0;
    // The shelf it was kicked from.
    int from_shelf = 0;
    double centre_x = 0;
    double centre_y = 0;
    // Twice the circle's radius: twice its distance from the middle of the screen.
    double diameter = 0;
    double circle_angle = 0;

private:
    // The shelf of the same height across, where it means to land.
    int across() const;
    // The shelf it lands on when the point under it met that shelf on its last move; -1 for
    // none. Returns the point of landing in (lx, ly).
    int landing(Game& game, double& lx, double& ly);
    void land(Game& game, int shelf, double lx, double ly);
    bool aimed_ = false;
    bool moved_ = false;
    double prev_x_ = 0;
    double prev_y_ = 0;
    // Radians turned while its landing shelf was whole.
    double turned_ = 0;
};

}  // namespace eggfall
