// Special items on eggs: the kind draws, the two attach rules, riding and reveal, the catch in
// its order, and the hens' warning. Draws are checked statistically: each share must lie
// within 4.9 standard deviations of its expected value, which a correct draw misses about
// once in a million runs (and the seeds are fixed, so a run that passes keeps passing).
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/game.hpp"
#include "items/item.hpp"
#include "items/item_choice.hpp"
#include "items/item_commands.hpp"
#include "items/item_dispatch.hpp"
#include "meta/board_icon.hpp"
#include "meta/save_repair.hpp"
#include "platform/headless/recording_renderer.hpp"
#include "play/basket.hpp"
#include "play/basket_spot.hpp"
#include "play/egg.hpp"
#include "play/egg_generator.hpp"
#include "play/hen.hpp"
#include "play/item_hooks.hpp"
#include "tests/test_support.hpp"

namespace eggfall {
namespace {

using testing::HeadlessGame;

// Whether `count` of `n` draws fits a share of p.
::testing::AssertionResult share_fits(int count, int n, double p) {
    // For n draws with chance p the count has mean n * p and standard deviation sqrt(n * p * (1 -
    // p)). With n = 20000 and p = 0.25 that is 5000 and about 61.2, so counts from 4700 to 5300
    // pass.
    const double mean = n * p;
    const double sd = std::sqrt(n * p * (1 - p));
    // A share of 0 or 1 has no spread, so the count must match exactly: one stray draw of another
    // kind fails a case that expects 1.0.
    const double slack = p == 0 || p == 1 ? 0 : 4.9 * sd;
    if (std::fabs(count - mean) <= slack) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << count << " of " << n << " where " << mean << " +- "
                                         << slack << " was expected (share " << p << ")";
}

// A cloud that a test can put out or take away.
struct TestClouds : CloudWatch {
    // What cloud_out answers. A test sets it before drawing, because the redraw rules depend on
    // it.
    bool out = false;
    bool cloud_out(Game&) override { return out; }
};

// ---- the pool draw ---------------------------------------------------------------------------

struct DrawCase {
    const char* name;
    int level;
    // Written to gs.lives, as eggs below is written to gs.caught. Both decide which kinds are
    // drawn again.
    int life;
    int eggs;
    bool cloud;
    // Kind number to expected share after the redraws. The shares of a case add up to 1, and a
    // kind left out must not be drawn at all.
    std::map<int, double> shares;
};

// What a failure message and the test list show of the case.
void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }

class PoolDraw : public ::testing::TestWithParam<DrawCase> {};

// Sets up one state, draws 20000 times and compares in both directions: nothing outside the table
// may appear, and each kind in the table must have its share.
TEST_P(PoolDraw, DrawsUniformlyAmongTheKindsThatPassTheRedrawRules) {
    const DrawCase& c = GetParam();
    HeadlessGame g(41);
    TestClouds clouds;
    clouds.out = c.cloud;
    // The game holds a pointer to this local object from here on, so its cloud questions are
    // answered by clouds.out.
    g.game->provide<CloudWatch>(&clouds);
    GameState& gs = g.gs();
    gs.level = c.level;
    gs.lives = c.life;
    gs.caught = c.eggs;
    const int n = 20000;
    std::map<int, int> seen;
    for (int i = 0; i < n; ++i) ++seen[draw_pool_kind(*g.game)];
    // This direction catches a kind that a redraw rule should have rejected, which the share check
    // below would not name.
    for (const auto& [kind, count] : seen)
        EXPECT_TRUE(c.shares.count(kind)) << c.name << ": drew kind " << kind;
    // seen[kind] yields 0 for a kind that never came up, and 0 lies far outside the slack of any
    // share used here. For 1/3 the mean is about 6667 and the slack about 327.
    for (const auto& [kind, p] : c.shares)
        EXPECT_TRUE(share_fits(seen[kind], n, p)) << c.name << " kind " << kind;
}

// A rejected kind's share goes to the kinds that remain. Level 1 keeps kind 1 with four lives,
// while the level 2 cases have five and nine lives and must give kind 0 every time.
INSTANTIATE_TEST_SUITE_P(
    Levels, PoolDraw,
    ::testing::Values(
        DrawCase{"level1_four_lives", 1, 4, 0, false, {{0, 0.75}, {1, 0.25}}},
        DrawCase{"level2_five_lives", 2, 5, 0, false, {{0, 1.0}}},
        DrawCase{"level2_nine_lives", 2, 9, 0, false, {{0, 1.0}}},
        DrawCase{"level214_three_eggs", 214, 4, 3, false, {{0, 0.5}, {2, 0.5}}},
        DrawCase{
            "level216_five_eggs", 216, 4, 5, false, {{0, 1 / 3.0}, {2, 1 / 3.0}, {16, 1 / 3.0}}},
        DrawCase{"level499_cloud_few_eggs", 499, 4, 4, true, {{17, 0.5}, {20, 0.5}}},
        DrawCase{"level501_no_cloud_forty_eggs",
                 501,
                 4,
                 40,
                 false,
                 {{16, 0.25}, {17, 0.25}, {20, 0.25}, {21, 0.25}}},
        DrawCase{"level505_thirty_nine_eggs",
                 505,
                 4,
                 39,
                 false,
                 {{2, 0.25}, {15, 0.25}, {16, 0.25}, {18, 0.25}}},
        DrawCase{"level460_cloud", 460, 4, 0, true, {{18, 0.5}, {24, 0.5}}},
        DrawCase{"no_pool_level", 600, 4, 0, false, {{0, 1.0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Five lives, no eggs caught and a cloud out make the redraw rules reject as much as they can
// together. Each level must still return a kind, so a change to a level's pool that leaves only
// rejectable kinds shows up here.
TEST(PoolDrawLimits, EveryLevelKeepsAKindWhenEveryRuleRejectsWhatItCan) {
    HeadlessGame g(3);
    TestClouds clouds;
    clouds.out = true;
    g.game->provide<CloudWatch>(&clouds);
    GameState& gs = g.gs();
    gs.lives = 5;
    gs.caught = 0;
    // One draw a level is enough, since the kinds tested below are forbidden in this state
    // whatever the random numbers are.
    for (int level = 1; level <= 510; ++level) {
        gs.level = level;
        const int k = draw_pool_kind(*g.game);
        EXPECT_FALSE(k == item_life || k == item_lose_five || k == item_lose_twenty ||
                     k == item_hide_end || k == item_hide_shelf)
            << "level " << level << " drew " << k;
    }
}

TEST(SurpriseDraw, Level100TurnsIntoEachOfTheTwelveFirstKindsAlike) {
    HeadlessGame g(5);
    g.gs().level = 100;
    g.gs().lives = 9;  // no redraw rule applies to surprises
    // Each of the twelve kinds is expected 2000 times with a slack of about 210, so counts from
    // 1791 to 2209 pass.
    const int n = 24000;
    std::map<int, int> seen;
    for (int i = 0; i < n; ++i) ++seen[draw_surprise_kind(*g.game)];
    // The size is checked before the loop below, because seen[k] adds an entry for a kind that was
    // never drawn.
    EXPECT_EQ(seen.size(), 12u);
    for (int k = 0; k < 12; ++k) EXPECT_TRUE(share_fits(seen[k], n, 1 / 12.0)) << k;
}

TEST(SurpriseDraw, FromLevel451AnyKindButSurpriseAndBrokenShelf) {
    HeadlessGame g(6);
    g.gs().level = 451;
    std::map<int, int> seen;
    // Kinds run from 0 to 24. Without the surprise and the broken shelf 23 are left, about 1000
    // draws for each if they are even, so a missing kind means a wrong pool and not bad luck.
    for (int i = 0; i < 23000; ++i) ++seen[draw_surprise_kind(*g.game)];
    EXPECT_EQ(seen.size(), 23u);
    EXPECT_EQ(seen.count(item_surprise), 0u);
    EXPECT_EQ(seen.count(item_broken_shelf), 0u);
}

// ---- the attach rules ------------------------------------------------------------------------

class AttachRules : public ::testing::Test {
protected:
    AttachRules() : g(77) {}
    void SetUp() override {
        g.open("play");
        // The four generators do not exist as soon as the room opens, so frames are run until they
        // do, with a limit that lets a broken start fail at the assertion.
        for (int i = 0; i < 400 && g.world().count<EggGenerator>() < 4; ++i) g.frame();
        ASSERT_EQ(g.world().count<EggGenerator>(), 4);
        // With the generators removed, the eggs under test are the ones the tests create
        // themselves.
        g.world().destroy_all<EggGenerator>();
        g.frame();
    }
    // The egg starts hidden, and the caller destroys it when it is no longer needed.
    Egg* new_egg() {
        auto* e = g.world().create<Egg>(100, 100);
        e->visible = false;
        return e;
    }
    // Runs both rules on a fresh egg, as its alarms 0 and 2 do in one frame; the kind it got,
    // or -1. The egg and its item go again, so the count of items stays as the test set it.
    int attach_once(bool fromflying = false) {
        Egg* e = new_egg();
        // Set before the rules run, because the pool rule refuses an egg that has this flag.
        e->from_kick = fromflying;
        ItemHooks& h = item_hooks(*g.game);
        // The order matters for the expected shares: the pool rule only gets the eggs that the
        // multiplier rule left empty.
        h.attach_multiplier(*g.game, *e);
        h.attach_pool(*g.game, *e);
        int kind = -1;
        if (e->has_item) {
            auto* item = g.world().find<Item>(e->item);
            EXPECT_NE(item, nullptr);
            if (item) {
                kind = item->kind;
                EXPECT_FALSE(item->visible) << "an item on a hidden egg starts hidden";
                EXPECT_DOUBLE_EQ(item->x, e->x);
                EXPECT_DOUBLE_EQ(item->y, e->y - 25);
                // Destroying the egg directly is not relied on to remove the item. Leftover items
                // would add up to three and stop the pool rule for the rest of the loop.
                g.world().destroy(item);
            }
        }
        g.world().destroy(e);
        return kind;
    }
    HeadlessGame g;
};

TEST_F(AttachRules, OneEggInThirtyGetsAMultiplierWeightedSixFiveThreeOne) {
    // About 2000 multipliers and 5800 pool items are expected, with slacks of about 215 and 355.
    const int n = 60000;
    std::map<int, int> seen;
    int pool = 0, multi = 0;
    for (int i = 0; i < n; ++i) {
        const int k = attach_once();
        if (k < 0) continue;
        // Counted by kind for the weights, then in one of two totals: the conditional below picks
        // the variable to add to. It relies on the four multiplier kinds having adjacent numbers.
        ++seen[k];
        (k >= item_x2 && k <= item_x99 ? multi : pool) += 1;
    }
    EXPECT_TRUE(share_fits(multi, n, 1 / 30.0));
    // The pool rule gives an item to one egg in ten, but only the 29 in 30 without a multiplier
    // reach it: 29/30 * 1/10 = 29/300.
    EXPECT_TRUE(share_fits(pool, n, 29 / 300.0));
    // The weights add up to 15, so of 2000 multipliers about 800, 667, 400 and 133 are expected.
    // The shares are taken of the multipliers drawn, not of all the eggs.
    const double weights[4] = {6, 5, 3, 1};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(share_fits(seen[item_x2 + i], multi, weights[i] / 15)) << "multiplier " << i;
    // Level 1's pool: coins and lives only.
    EXPECT_EQ(seen[item_coins] + seen[item_life], pool);
}

TEST_F(AttachRules, ThreeItemsOutStopThePoolRuleButNotTheMultiplierRule) {
    // These three stay for the whole loop, as no frame runs in it and attach_once removes only its
    // own item. The pool rule therefore meets its limit every time.
    for (int i = 0; i < 3; ++i) g.world().create<Item>(10, 10)->visible = false;
    const int n = 30000;
    int multi = 0;
    for (int i = 0; i < n; ++i) {
        const int k = attach_once();
        if (k < 0) continue;
        ASSERT_TRUE(k >= item_x2 && k <= item_x99) << "a pool item went past the limit: " << k;
        ++multi;
    }
    EXPECT_TRUE(share_fits(multi, n, 1 / 30.0));
}

// The multiplier share must stay at one in thirty, which shows that the flag closes the pool rule
// alone.
TEST_F(AttachRules, AnEggFromAKickedEggGetsOnlyMultipliers) {
    const int n = 30000;
    int multi = 0;
    for (int i = 0; i < n; ++i) {
        const int k = attach_once(true);
        if (k < 0) continue;
        ASSERT_TRUE(k >= item_x2 && k <= item_x99) << k;
        ++multi;
    }
    EXPECT_TRUE(share_fits(multi, n, 1 / 30.0));
}

TEST_F(AttachRules, AnEggNeverCarriesTwoItems) {
    for (int i = 0; i < 3000; ++i) {
        Egg* e = new_egg();
        ItemHooks& h = item_hooks(*g.game);
        // Counted afresh for every egg, so the check is on what this egg added.
        const int before = g.world().count<Item>();
        h.attach_multiplier(*g.game, *e);
        h.attach_pool(*g.game, *e);
        // The second round is the real test: about 390 of the 3000 eggs, 13 in 100, already carry
        // an item after the first one.
        h.attach_multiplier(*g.game, *e);
        h.attach_pool(*g.game, *e);
        ASSERT_LE(g.world().count<Item>() - before, 1);
        if (auto* item = g.world().find<Item>(e->item)) g.world().destroy(item);
        g.world().destroy(e);
    }
}

TEST_F(AttachRules, TheMultiplierKindSetAtCreationDecidesTheValueTenFramesLater) {
    Egg* e = new_egg();
    e->frozen = true;  // stays where it is
    std::string err;
    ASSERT_TRUE(attach_command(*g.game, *e, item_x9, err)) << err;
    auto* item = g.world().find<Item>(e->item);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->kind, item_x9);
    EXPECT_EQ(item->frame(), item_x9);
    // The value stays 0 until the item's alarm sets it in the tenth frame. Code that reads it
    // earlier gets 0, although the kind is already final.
    EXPECT_EQ(item->value, 0);
    g.frames(9);
    EXPECT_EQ(item->value, 0);
    g.frame();
    EXPECT_EQ(item->value, 9);
    EXPECT_FALSE(attach_command(*g.game, *e, item_coins, err)) << "a second item";
    // The kinds end at 24, so 25 is refused even on an egg that carries nothing.
    EXPECT_FALSE(attach_command(*g.game, *new_egg(), 25, err));
}

TEST_F(AttachRules, ASurpriseStartsCyclingItsWholeStripTenFramesAfterItIsMade) {
    Egg* e = new_egg();
    e->frozen = true;
    std::string err;
    g.gs().level = 95;
    ASSERT_TRUE(attach_command(*g.game, *e, item_surprise, err)) << err;
    auto* item = g.world().find<Item>(e->item);
    ASSERT_NE(item, nullptr);
    g.frames(10);
    EXPECT_DOUBLE_EQ(item->image_speed, 0.25);
    // A surprise has no value of its own while it cycles; it gets one from the kind it becomes
    // when caught.
    EXPECT_EQ(item->value, 0);
    std::vector<int> pictures;
    for (int i = 0; i < 100; ++i) {
        g.frame();
        // Only changes are recorded, so a picture held for several frames gives one entry.
        if (pictures.empty() || pictures.back() != item->frame()) pictures.push_back(item->frame());
    }
    // One picture every 4 frames: 25 steps in 100 frames, through the whole strip.
    ASSERT_EQ(pictures.size(), 26u);
    // 25 steps through 25 pictures lead back to the first one.
    EXPECT_EQ(pictures.front(), pictures.back());
    for (size_t i = 1; i < pictures.size(); ++i) EXPECT_EQ(pictures[i], (pictures[i - 1] + 1) % 25);
    // Only the picture cycles. The kind must stay the surprise until the catch, or the catch would
    // not know to draw one.
    EXPECT_EQ(item->kind, item_surprise);
}

// ---- riding, reveal, catch ------------------------------------------------------------------

class ItemPlay : public ::testing::Test {
protected:
    ItemPlay() : g(9) {}
    void SetUp() override {
        g.open("play");
        for (int i = 0; i < 400 && g.world().count<EggGenerator>() < 4; ++i) g.frame();
        ASSERT_EQ(g.world().count<EggGenerator>(), 4);
        // The places are noted before the generators go, because lay puts its eggs where they
        // stood.
        g.world().each<EggGenerator>([&](EggGenerator& e) { gen[e.shelf] = {e.x, e.y}; });
        g.world().destroy_all<EggGenerator>();
        g.frame();
    }
    Egg* lay(int shelf) {
        auto* e = g.world().create<Egg>(gen[shelf].first, gen[shelf].second);
        e->shelf = shelf;
        e->visible = false;
        return e;
    }
    // Finds the catching position by its number, or gives null when no spot has it.
    BasketSpot* location(int shelf) {
        BasketSpot* found = nullptr;
        g.world().each<BasketSpot>([&](BasketSpot& l) {
            if (l.spot == shelf) found = &l;
        });
        return found;
    }
    // An egg of the shelf just over the basket standing at the shelf's catching position,
    // caught in the next frame, carrying an item of the kind whose value is already set.
    std::pair<Egg*, Item*> egg_about_to_be_caught(int shelf, int kind) {
        BasketSpot* loc = location(shelf);
        // The basket is put 5 below the spot and the egg 8 above it, so they are 13 apart and meet
        // in the next frame. basket_at is set to match the new place.
        Basket* basket = g.world().first<Basket>();
        basket->x = loc->x;
        basket->y = loc->y + 5;
        g.gs().basket_at = shelf;
        auto* e = g.world().create<Egg>(loc->x, loc->y - 8);
        e->shelf = shelf;
        e->alarms[0] = -1;  // no rule gives it a second item
        e->alarms[2] = -1;
        std::string err;
        EXPECT_TRUE(attach_command(*g.game, *e, kind, err)) << err;
        auto* item = g.world().find<Item>(e->item);
        // The catch comes long before the ten frames are over, when the value would still be 0.
        // The alarm is switched off and its result set by hand: a cycling picture for a surprise,
        // the value for other kinds.
        item->alarms[0] = -1;
        if (kind == item_surprise) item->image_speed = 0.25;
        else item->value = item_value(kind);
        // The next frame may destroy both, so callers take the ids they need before running it.
        return {e, item};
    }
    // Reads what has really been written to storage, not the state in memory. A missing file fails
    // the test and is then read as empty text.
    SavedState saved() {
        const auto text = g.game->storage.read("Save.sav");
        EXPECT_TRUE(text.has_value());
        return read_save_text(text.value_or("")).values;
    }

    HeadlessGame g;
    std::map<int, std::pair<double, double>> gen;
};

TEST_F(ItemPlay, AnItemRidesTwentyFivePixelsAboveItsEggAndShowsWithIt) {
    Egg* e = lay(2);
    std::string err;
    ASSERT_TRUE(attach_command(*g.game, *e, item_time, err)) << err;
    const InstanceId item_id = e->item;
    // Despite its name this holds the egg's id, not a shelf number. The loop needs it because e
    // must not be read once the egg is gone.
    const InstanceId shelf = e->id();
    bool was_hidden_while_egg_hidden = true, shown_with_egg = false;
    for (int i = 0; i < 600 && g.world().find(shelf); ++i) {
        g.frame();
        auto* item = g.world().find<Item>(item_id);
        // The egg can break during the frame just run, so this comes before anything reads e.
        if (!g.world().find(shelf)) break;
        ASSERT_NE(item, nullptr);
        EXPECT_DOUBLE_EQ(item->x, e->x);
        EXPECT_DOUBLE_EQ(item->y, e->y - 25);
        EXPECT_EQ(e->item_kind, item->frame());
        // One bad frame is enough to clear this flag, while the next one needs only one good
        // frame. Together they show that the item is never seen first and is seen in the end.
        if (!e->visible && item->visible) was_hidden_while_egg_hidden = false;
        if (e->visible && item->visible) shown_with_egg = true;
        // An egg with an item rolls at 3 whatever the wave.
        EXPECT_DOUBLE_EQ(e->speed, 3);
    }
    EXPECT_TRUE(was_hidden_while_egg_hidden);
    EXPECT_TRUE(shown_with_egg);
    // Broken on the ground (the basket stands in the middle): the item went with it.
    EXPECT_EQ(g.world().find_any(shelf), nullptr);
    EXPECT_EQ(g.world().find_any(item_id), nullptr);
    EXPECT_EQ(g.gs().broken, 1);
}

// Items on eggs rolling close together are drawn one above the other, none over another (their
// places, which play and the hens read, stay where they ride); the one furthest along stays put.
TEST_F(ItemPlay, ItemsOnEggsCloseTogetherAreDrawnWithoutOverlapping) {
    std::vector<Item*> items;
    for (int i = 0; i < 3; ++i) {
        // Up a left shelf: 18 further out is 4.5 higher.
        auto* e = g.world().create<Egg>(180 - 18 * i, 200 - 4.5 * i);
        e->shelf = 0;
        // Both attach alarms are off, so each egg carries only the item given to it here.
        e->alarms[0] = -1;
        e->alarms[2] = -1;
        std::string err;
        ASSERT_TRUE(attach_command(*g.game, *e, i == 0 ? item_coins : item_wall, err)) << err;
        Item* item = g.world().find<Item>(e->item);
        item->visible = true;
        items.push_back(item);
    }
    g.frame();
    RecordingRenderer r;
    g.game->draw(r);
    std::vector<Box> drawn;
    const Sprite* s = sprite_named("spr_item");
    for (const auto& d : r.sprites)
        if (d.sprite == s->name)
            drawn.push_back({d.x - s->xorigin, d.y - s->yorigin, d.x - s->xorigin + s->width,
                             d.y - s->yorigin + s->height});
    // Exactly three drawings are expected; a missing or doubled one would make the overlap check
    // meaningless.
    ASSERT_EQ(drawn.size(), 3u);
    for (size_t i = 0; i < drawn.size(); ++i)
        for (size_t j = i + 1; j < drawn.size(); ++j) {
            // Two boxes are apart when one ends before the other begins on either axis. Touching
            // edges are allowed.
            const bool apart = drawn[i].right <= drawn[j].left || drawn[j].right <= drawn[i].left ||
                               drawn[i].bottom <= drawn[j].top || drawn[j].bottom <= drawn[i].top;
            EXPECT_TRUE(apart) << "items " << i << " and " << j << " overlap";
        }
    for (Item* item : items) {
        bool at_its_place = false;
        // Only x is compared, as a drawing may be raised to make room but not moved sideways.
        for (const auto& d : r.sprites) at_its_place |= d.sprite == s->name && d.x == item->x;
        EXPECT_TRUE(at_its_place);
        EXPECT_DOUBLE_EQ(World::box_of(*item).top, item->y - 16)
            << "its shape stays where it rides";
    }
    bool lead_unmoved = false;
    // For the leading item y must match as well: the others move around it.
    for (const auto& d : r.sprites)
        lead_unmoved |= d.sprite == s->name && d.x == items[0]->x && d.y == items[0]->y;
    EXPECT_TRUE(lead_unmoved);
}

TEST_F(ItemPlay, TheCatchDispatchesBeforeTheEggCountsItselfAndSavesAtOnce) {
    GameState& gs = g.gs();
    gs.caught = 20;
    auto [egg, item] = egg_about_to_be_caught(1, item_lose_twenty);
    // Taken before the frame, which destroys both objects. shelf is again the egg's id.
    const InstanceId item_id = item->id(), shelf = egg->id();
    g.frame();
    EXPECT_EQ(g.world().find_any(shelf), nullptr) << "the egg was not caught";
    // 20 - 20 = 0, then the egg itself.
    EXPECT_EQ(gs.caught, 1);
    EXPECT_EQ(gs.catch_shelf, 1);
    EXPECT_EQ(g.world().find<Item>(item_id), nullptr);

    const InstanceId coin_egg = egg_about_to_be_caught(3, item_coins).first->id();
    const int coins = gs.coins;
    g.frame();
    EXPECT_EQ(g.world().find_any(coin_egg), nullptr) << "the egg was not caught";
    EXPECT_EQ(gs.coins, coins + 5);
    EXPECT_EQ(gs.catch_shelf, 3);
    EXPECT_EQ(gs.caught, 2);
    // Read while play is still running, so a save made only at the end of the level would fail
    // here.
    EXPECT_EQ(saved().coins, coins + 5) << "the coins are in the save file before the level ends";
}

TEST_F(ItemPlay, ACaughtSurpriseActsFullyAsTheKindItBecame) {
    GameState& gs = g.gs();
    gs.level = 95;
    gs.lives = 5;
    std::map<int, int> became;
    for (int i = 0; i < 600; ++i) {
        Item* item = make_item(*g.game, item_surprise, 100, 100, true);
        // The alarm would start the cycling ten frames after creation; here that state is set by
        // hand, so the alarm is not needed.
        item->alarms[0] = -1;
        item->image_speed = 0.25;  // cycling, as ten frames after its creation
        g.frames(i % 7);           // anywhere in its strip
        // Noted after the frames above, since those change the state too. No frame runs between
        // here and the checks, so every difference comes from the item.
        const int c0 = gs.coins, l0 = gs.lives, t0 = gs.time_left, e0 = gs.caught;
        take_caught_item(*g.game, *item, 2);
        // The item is gone from play but can still be read in this frame.
        ASSERT_TRUE(item->destroyed());
        ASSERT_DOUBLE_EQ(item->image_speed, 0);
        const int k = item->kind;
        ++became[k];
        EXPECT_EQ(item->frame(), k);
        EXPECT_EQ(item->value, item_value(k));
        switch (k) {
            case item_coins:
                EXPECT_EQ(gs.coins, c0 + 5);
                break;
            case item_life:
                EXPECT_EQ(gs.lives, l0 + 1) << "even with 5 lives or more";
                break;
            case item_time:
                EXPECT_EQ(gs.time_left, t0 + 5 * F);
                break;
            case item_x2:
            case item_x3:
            case item_x9:
            case item_x99:
                // The multiplier adds one less than its value because the caught egg counts
                // itself: an x9 adds 8 and the egg makes it 9. There is no egg here, so only the 8
                // shows.
                EXPECT_EQ(gs.caught, e0 + static_cast<int>(item_value(k)) - 1);
                break;
            default:
                break;
        }
        // Put back each round, so that gains such as the 98 of an x99 do not build up over 600
        // rounds.
        gs.caught = 50;
    }
    // With 600 catches each kind is expected about 50 times, so all twelve should turn up.
    EXPECT_EQ(became.size(), 12u);
    for (const auto& [k, n] : became) EXPECT_TRUE(k >= 0 && k <= 11) << k;
}

TEST_F(ItemPlay, ABrokenEggTakesItsItemWithItAndDispatchesNothing) {
    GameState& gs = g.gs();
    Egg* e = g.world().create<Egg>(gs.VIEW_WIDTH / 2, gs.VIEW_HEIGHT - 62);
    e->shelf = 0;
    std::string err;
    // Coins are used because a wrongly dispatched item would show at once in gs.coins.
    ASSERT_TRUE(attach_command(*g.game, *e, item_coins, err));
    const InstanceId item = e->item, egg = e->id();
    const int coins = gs.coins;
    g.frames(2);
    EXPECT_EQ(g.world().find_any(egg), nullptr);
    EXPECT_EQ(g.world().find_any(item), nullptr);
    EXPECT_EQ(gs.coins, coins);
    EXPECT_EQ(gs.broken, 1);
}

TEST_F(ItemPlay, TheHenFlapsAndCacklesOncePerItemInItsCircle) {
    Hen* hen = g.world().first<Hen>();
    ASSERT_NE(hen, nullptr);
    // Empties the record, so sounds from opening the room are not counted.
    g.hp.audio.take_ops();
    // Counts the cackles since the last call and clears the record, so each call covers only the
    // frames run in between.
    const auto hens_played = [&] {
        int n = 0;
        for (const auto& op : g.hp.audio.take_ops())
            n += op.op == "play" && op.name == "hen_cackle";
        return n;
    };
    // Hidden, and only its edge inside the circle 30 above the hen, 50 across.
    Item* item = g.world().create<Item>(hen->x + 60, hen->y - 30);
    item->visible = false;
    g.frame();
    EXPECT_DOUBLE_EQ(hen->image_speed, 1);
    EXPECT_TRUE(hen->cackled);
    EXPECT_EQ(hens_played(), 1);
    g.frames(20);
    EXPECT_DOUBLE_EQ(hen->image_speed, 1);
    EXPECT_EQ(hens_played(), 0) << "one cackle for the item, however long it stays";
    // Moving the item out of the circle must stop the flapping, return to the first picture and
    // clear cackled. Otherwise the hen would stay silent for the next item.
    item->x = hen->x + 200;
    g.frame();
    EXPECT_DOUBLE_EQ(hen->image_speed, 0);
    EXPECT_EQ(hen->frame(), 0);
    EXPECT_FALSE(hen->cackled);
    // With sound off the next one flaps in silence.
    g.gs().sound_off = 1;
    item->x = hen->x;
    g.frame();
    EXPECT_DOUBLE_EQ(hen->image_speed, 1);
    EXPECT_EQ(hens_played(), 0);
}

}  // namespace
}  // namespace eggfall

namespace eggfall {
namespace {

// Level 1 as a new player meets it: the board with the coin and the life, then play; the
// first coin item the basket catches adds 5 at once, and the save file has them while the
// level still runs.
TEST(ItemsNewPlayer, TheFirstCaughtCoinItemCountsAndIsSavedBeforeTheLevelEnds) {
    HeadlessGame g(11);
    g.open_with_board("play");
    g.frames(3);
    std::vector<int> icons;
    // The icons are compared in the order the world visits them, so both their pictures and their
    // order count.
    g.world().each<BoardIcon>([&](BoardIcon& i) { icons.push_back(i.frame()); });
    EXPECT_EQ(icons, (std::vector<int>{0, 1}));
    // The basket plays by itself from here on, so the coin comes from an ordinary catch and not
    // from a prepared one.
    g.game->autoplay = true;
    const int coins = g.gs().coins;
    int frame = 0;
    // Ends at the first change of coins, when play stops or after 130 * F frames, so a level
    // without a coin item fails below instead of running on.
    while (g.gs().coins == coins && !g.gs().stopped && frame < 130 * F) {
        g.frame();
        ++frame;
    }
    ASSERT_EQ(g.gs().coins, coins + 5) << "no coin item was caught in the whole level";
    // The level must still be running, or the saved coins could come from the save at its end.
    EXPECT_FALSE(g.gs().stopped);
    const auto text = g.game->storage.read("Save.sav");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(read_save_text(*text).values.coins, coins + 5);
}

}  // namespace
}  // namespace eggfall
