/*
 * Answers play's hook calls: wall, broken-shelf and flight questions go on to the shelf effects
 * and flights, while the item and basket hooks do nothing or answer false or null.
 */
#include "specials/special_play_hooks.hpp"

#include "core/game.hpp"
#include "specials/flights.hpp"
#include "specials/shelf_effects.hpp"

namespace eggfall {

namespace {

class SpecialPlayHooks : public SpecialHooks {
public:
    void attach_multiplier(Game&, egg_obj_right&) override {}
    void attach_pool(Game&, egg_obj_right&) override {}
    void reveal_item(Game&, egg_obj_right&) override {}
    void catch_item(Game&, egg_obj_right&) override {}
    void remove_item(Game&, egg_obj_right&) override {}
    void carry_item(Game&, egg_obj_right&) override {}
    bool item_within(Game&, double, double, double) override { return false; }
    int wall_at(Game& game, double sx, double y1, double y2) override {
        return wall_shelf_at(game, sx, y1, y2);
    }
    // Gives the broken shelf's id, or -1 for none; 0 is a real shelf, so test the sign, not the
    // truth value.
    int broken_shelf_under(Game& game, const egg_obj_right& egg, bool right_side,
                           double dy) override {
        return broken_shelf_at(game, egg, right_side, dy);
    }
    bool extra_basket_at(Game&, double, double) override { return false; }
    Instance* big_basket(Game&) override { return nullptr; }
    void basket_location_step(Game&, basket_location&) override {}
    // The qualified name is needed: a plain egg_in_flight would find this method and call itself
    // without end.
    bool egg_in_flight(Game& game) override { return ::eggfall::egg_in_flight(game); }
};

}  // namespace

SpecialHooks& special_play_hooks() {
    static SpecialPlayHooks hooks;
    return hooks;
}

}  // namespace eggfall
