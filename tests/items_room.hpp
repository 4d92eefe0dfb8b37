#pragma once
// A play room for the shelf effects, flights and kicks: the hens are down, the level's own
// laying can be taken away, and eggs are put where a test needs them, without items unless
// the test gives one.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

#include "items/left_broken_shelf.hpp"
#include "items/right_broken_shelf.hpp"
#include "play/basket.hpp"
#include "play/egg.hpp"
#include "play/egg_generator.hpp"
#include "play/left_shelf.hpp"
#include "play/level_setup.hpp"
#include "play/right_shelf.hpp"
#include "play/tap_target.hpp"
#include "tests/test_support.hpp"

namespace eggfall::testing {

class ItemsRoom : public ::testing::Test {
protected:
    ItemsRoom() : g(7) {}

    void SetUp() override {
        g.open("play");
        ASSERT_TRUE(run_until([&] { return g.world().count<EggGenerator>() == 4; }, 400));
        g.world().each<EggGenerator>([&](EggGenerator& e) { gen_at[e.shelf] = {e.x, e.y}; });
    }

    // Only the eggs a test lays are in play; the generators stay for the effects on them but
    // lay nothing (their turn never comes).
    void quiet_hens() {
        g.world().each<EggGenerator>([](EggGenerator& e) {
            e.laying = false;
            e.alarms[1] = -1;
            e.alarms[2] = -1;
        });
        // Nor does the level's first switch-on come later.
        g.world().each<LevelSetup>([](LevelSetup& v) { v.alarms[0] = -1; });
    }

    bool run_until(const std::function<bool()>& pred, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (pred()) return true;
            g.frame();
        }
        return pred();
    }

    // No item rule ever looks at this egg.
    static Egg* plain(Egg* e) {
        e->alarms[0] = -1;
        e->alarms[2] = -1;
        return e;
    }
    // An egg laid as a generator lays it: at the hen, hidden.
    Egg* lay(int shelf) {
        auto* e = plain(g.world().create<Egg>(gen_at[shelf].first, gen_at[shelf].second));
        e->shelf = shelf;
        e->visible = false;
        return e;
    }
    // The shelf's top edge at x: the inner end is its position, and it rises 1 in 4 outward.
    double shelf_top(int shelf, double x) {
        Instance* s = normal_shelf_at(shelf);
        if (!s) s = broken_shelf_at_id(shelf);
        if (!s) ADD_FAILURE() << "shelf " << shelf << " is gone";
        return s ? s->y - std::abs(x - s->x) / 4 : 0;
    }
    // A visible egg resting on the shelf at x.
    Egg* egg_on(int shelf, double x) {
        auto* e = plain(g.world().create<Egg>(x, shelf_top(shelf, x) - 12));
        e->shelf = shelf;
        return e;
    }
    Instance* normal_shelf_at(int shelf) {
        Instance* found = nullptr;
        if (shelf < 2) {
            g.world().each<LeftShelf>([&](LeftShelf& s) {
                if (s.shelf == shelf) found = &s;
            });
        } else {
            g.world().each<RightShelf>([&](RightShelf& s) {
                if (s.shelf == shelf) found = &s;
            });
        }
        return found;
    }
    Instance* broken_shelf_at_id(int shelf) {
        Instance* found = nullptr;
        if (shelf < 2) {
            g.world().each<LeftBrokenShelf>([&](LeftBrokenShelf& s) {
                if (s.shelf == shelf) found = &s;
            });
        } else {
            g.world().each<RightBrokenShelf>([&](RightBrokenShelf& s) {
                if (s.shelf == shelf) found = &s;
            });
        }
        return found;
    }
    EggGenerator* generator(int shelf) {
        EggGenerator* found = nullptr;
        g.world().each<EggGenerator>([&](EggGenerator& e) {
            if (e.shelf == shelf) found = &e;
        });
        return found;
    }
    void tap_target(int id) {
        g.world().each<TapTarget>([&](TapTarget& t) {
            if (t.spot == id) g.tap(t.x, t.y);
        });
    }
    bool gone(InstanceId id) { return g.world().find_any(id) == nullptr; }
    double W() { return g.gs().VIEW_WIDTH; }
    double H() { return g.gs().VIEW_HEIGHT; }
    // Sets the shelf of the last catch and runs one effect, as the dispatch would.
    void on_shelf(int shelf, void (*effect)(Game&)) {
        g.gs().catch_shelf = shelf;
        effect(*g.game);
    }

    HeadlessGame g;
    std::map<int, std::pair<double, double>> gen_at;
};

}  // namespace eggfall::testing
