/*
 * Supplies the hooks for play without special items. Actions do nothing and queries answer false,
 * -1 or null, so callers can use one interface whether or not a room has specials.
 */
#include "play/special_hooks.hpp"

#include "core/game.hpp"

namespace eggfall {

namespace {

// A play room without special items: eggs carry nothing and nothing stands in their way.
class NoSpecials : public SpecialHooks {
public:
    void attach_multiplier(Game&, egg_obj_right&) override {}
    void attach_pool(Game&, egg_obj_right&) override {}
    void reveal_item(Game&, egg_obj_right&) override {}
    void catch_item(Game&, egg_obj_right&) override {}
    void remove_item(Game&, egg_obj_right&) override {}
    void carry_item(Game&, egg_obj_right&) override {}
    bool item_within(Game&, double, double, double) override { return false; }
    int wall_at(Game&, double, double, double) override { return -1; }
    // The answer for none is -1 because shelf numbers start at 0.
    int broken_shelf_under(Game&, const egg_obj_right&, bool, double) override { return -1; }
    bool extra_basket_at(Game&, double, double) override { return false; }
    Instance* big_basket(Game&) override { return nullptr; }
    void basket_location_step(Game&, basket_location&) override {}
    bool egg_in_flight(Game&) override { return false; }
};

}  // namespace

// NoSpecials does not override this or broken_shelf_near, so these base answers, none out and none
// near, are the ones it gives.
bool SpecialHooks::broken_shelf_out(Game&, bool) { return false; }
int SpecialHooks::broken_shelf_near(Game&, const egg_obj_right&, bool, double, double) {
    return -1;
}

SpecialHooks& no_special_hooks() {
    // Built on the first call and then shared by every caller; NoSpecials adds no state of its
    // own.
    static NoSpecials none;
    return none;
}

}  // namespace eggfall
