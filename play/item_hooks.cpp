/*
 * Supplies the answers the play room gets when no special items are wired in. NoItems turns the
 * item actions into no-ops and has the queries find nothing; item_hooks falls back to its single
 * shared instance. The ItemHooks defaults further down serve implementations that leave the
 * optional queries out.
 */
#include "play/item_hooks.hpp"

#include "core/game.hpp"

namespace eggfall {

namespace {

// A play room without special items: eggs carry nothing and nothing stands in their way.
class NoItems : public ItemHooks {
public:
    void attach_multiplier(Game&, Egg&) override {}
    void attach_pool(Game&, Egg&) override {}
    void reveal_item(Game&, Egg&) override {}
    void catch_item(Game&, Egg&) override {}
    void remove_item(Game&, Egg&) override {}
    void carry_item(Game&, Egg&) override {}
    bool item_within(Game&, double, double, double) override { return false; }
    // The miss is -1 because 0 is a real shelf id.
    int wall_at(Game&, double, double, double) override { return -1; }
    int broken_shelf_under(Game&, const Egg&, bool, double) override { return -1; }
    bool extra_basket_at(Game&, double, double) override { return false; }
    Instance* big_basket(Game&) override { return nullptr; }
    void basket_location_step(Game&, BasketSpot&) override {}
    bool egg_in_flight(Game&) override { return false; }
    unsigned in_the_way(Game&) override { return 0; }
};

}  // namespace

bool ItemHooks::broken_shelf_out(Game&, bool) { return false; }
// Setting all bits is the cautious default: eggs keep asking every query, whereas a wrongly clear
// bit would let them pass an obstacle unnoticed.
unsigned ItemHooks::in_the_way(Game&) { return everything; }
int ItemHooks::broken_shelf_near(Game&, const Egg&, bool, double, double) { return -1; }
void ItemHooks::broken_shelves_placed(Game&, bool, std::vector<ShelfPlacement>& out) {
    out.clear();
}
int ItemHooks::running_effects(Game&, RunningEffect*, int) { return 0; }

ItemHooks& no_item_hooks() {
    static NoItems none;
    return none;
}

}  // namespace eggfall
