// A steady frame of a busy level asks the heap for nothing: eggs come and go all the time, and
// their storage, their shapes and the autoplayer's lists are all reused; a caught item's save
// is formatted on the stack and handed to the save writer's own buffers. This binary counts
// every operator new (bench/alloc_count.cpp), so it runs apart from the other tests. The count
// is the game thread's: the save writer writes on a thread of its own.

#include <gtest/gtest.h>

#include "bench/alloc_count.hpp"
#include "core/game.hpp"
#include "items/item.hpp"
#include "items/item_commands.hpp"
#include "play/egg.hpp"
#include "play/egg_generator.hpp"
#include "play/item_hooks.hpp"
#include "tests/test_support.hpp"

namespace eggfall {
namespace {

enum class Items { none, as_dealt, on_every_egg };

struct Case {
    const char* name;
    Items items;
};

// What a failure message and the test list show of the case.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SteadyFrame : public ::testing::TestWithParam<Case> {};

TEST_P(SteadyFrame, ABusyLevelAllocatesNothingOnceWarm) {
    if (!World::recycles_storage)
        GTEST_SKIP() << "under the address checker freed instances give their storage back";
    const Items items = GetParam().items;
    testing::HeadlessGame g(3);
    g.hp.device.echo_log = false;
    g.gs().level = 9;  // a fast level: wave 3 lays an egg every few frames
    g.open("play");
    if (items == Items::none) g.game->provide<ItemHooks>(nullptr);
    g.game->autoplay = true;
    const auto keep_busy = [&] {
        // Every hen lays all the time, and the level never ends.
        g.world().each<EggGenerator>([](EggGenerator& e) {
            e.wave_on = true;
            e.wave_left = 150;
        });
        g.gs().time_left = std::max(g.gs().time_left, 20 * F);
        g.gs().broken = 0;
        g.gs().caught = 0;
        // Items may freeze a shelf or the room for a while; play goes on here.
        g.world().unfreeze_all();
        if (items == Items::on_every_egg) {
            std::string err;
            g.world().each<Egg>([&](Egg& e) {
                if (!e.has_item) attach_command(*g.game, e, item_time, err);
            });
        }
    };
    const auto frame = [&] {
        g.frame();
        // The recorded sounds and ad calls are for dumps; nobody reads them here.
        g.hp.drop_ops();
    };
    // The level sets its clock in its first frame; then it is put at wave 3, the fastest.
    frame();
    g.gs().time_left = 30 * F;
    for (int i = 0; i < 1500; ++i) {
        keep_busy();
        frame();
    }
    g.game->storage.flush();
    const std::uint64_t files_before = g.hp.storage.files_written();
    int most_eggs = 0, laid = 0, gone = 0;
    InstanceId last_egg = kNoInstance;
    for (int i = 0; i < 600; ++i) {
        keep_busy();
        const int eggs_before = g.world().count<Egg>();
        const long before = thread_heap_allocations();
        frame();
        const long made = thread_heap_allocations() - before;
        ASSERT_EQ(made, 0) << "frame " << i << " after warm-up";
        const int eggs_after = g.world().count<Egg>();
        most_eggs = std::max(most_eggs, eggs_after);
        g.world().each<Egg>([&](Egg& e) {
            if (e.id() > last_egg) ++laid, last_egg = e.id();
        });
        gone += std::max(0, eggs_before - eggs_after);
    }
    // The frames were busy ones: many eggs out, new ones laid and old ones gone throughout.
    EXPECT_GT(most_eggs, 30);
    EXPECT_GT(laid, 200);
    EXPECT_GT(gone, 100);
    // And with items, caught items saved the game in those frames.
    g.game->storage.flush();
    if (items == Items::none) {
        EXPECT_EQ(g.hp.storage.files_written(), files_before);
    } else {
        EXPECT_GT(g.hp.storage.files_written(), files_before);
    }
}

INSTANTIATE_TEST_SUITE_P(Items, SteadyFrame,
                         ::testing::Values(Case{"no_items", Items::none},
                                           Case{"items_as_dealt", Items::as_dealt},
                                           Case{"an_item_on_every_egg", Items::on_every_egg}),
                         [](const ::testing::TestParamInfo<Case>& i) { return i.param.name; });

}  // namespace
}  // namespace eggfall
