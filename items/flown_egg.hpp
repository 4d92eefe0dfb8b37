#pragma once
// A flown egg: taken off its shelf by a flight, it travels half a circle straight into the
// basket, where it counts as caught and its item, if it carries one, acts.

#include "core/instance.hpp"

namespace eggfall {

class FlownEgg : public Instance {
    EGGFALL_KIND("flown_egg")
public:
    void create(Game& game) override;
    void step(Game& game) override;
    void alarm(Game& game, int slot) override;
    void fields(FieldVisitor& v) override;

    bool has_item = false;
    double item_kind = 0;
    InstanceId item = kNoInstance;
    // -1 for an egg from a left shelf (turns clockwise on screen), 1 from a right shelf.
    int side = 0;
    double centre_x = 0;
    double centre_y = 0;
    // The distance from its start to the basket: the circle's diameter.
    double diameter = 0;
    double circle_angle = 0;

private:
    // Aims a half circle from where the egg is to the basket that is out now; false when
    // there is none.
    bool aim(Game& game);
    // The basket that is out now: the basket, or the big basket in its place.
    Instance* target(Game& game);
    bool aimed_ = false;
    InstanceId aimed_at_ = kNoInstance;
    // How far it has turned since it last aimed.
    double turned_ = 0;
};

}  // namespace eggfall
