// The target bar and the broken-egg counter of the play room, through the real frame loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "data/level_table.hpp"
#include "platform/headless/recording_renderer.hpp"
#include "play/break_counter.hpp"
#include "play/fail_screen.hpp"
#include "play/target_bar.hpp"
#include "play/target_controller.hpp"
#include "play/target_tracker.hpp"
#include "tests/test_support.hpp"

namespace eggfall {
namespace {

using testing::HeadlessGame;

// Serves both as the filter in chimes() and as the full set expected of the random draw, so an
// effect left out here is dropped before any comparison sees it.
const std::set<std::string> kChimes = {"shimmer", "sparkle", "pop",       "strum",
                                       "ding",    "whoosh",  "coin_chip", "hop"};

// The target bar's chimes played since the last call.
std::vector<std::string> chimes(HeadlessGame& g) {
    std::vector<std::string> out;
    // Taking the ops uses up the other recorded ones too, so a test that needs both chimes and
    // other sounds must take the ops itself.
    for (const RecordedOp& op : g.hp.audio.take_ops())
        if (op.op == "play" && kChimes.count(op.name)) out.push_back(op.name);
    return out;
}

class OutcomeHud : public ::testing::Test {
protected:
    // The level table, to pick levels by their target or allowance before one starts.
    GameState& gs() { return g.gs(); }
    World& world() { return g.world(); }
    double W() { return gs().VIEW_WIDTH; }

    // Picks the group from the level by whole division: level 9 gives 8 / 6 * 6 + 1 = 7, so the
    // group runs from 7 to 12. It returns void because the fatal ASSERT macros need that.
    void start_level(int level) {
        gs().level = level;
        gs().group_first = (level - 1) / 6 * 6 + 1;
        gs().group_last = gs().group_first + 5;
        g.open("play");
        g.frames(2);
        // Play counts as running once its controller exists. The bound of 300 frames turns a start
        // that hangs into a failed assertion instead of an endless loop.
        for (int i = 0; i < 300 && !world().exists<TargetController>(); ++i) g.frame();
        ASSERT_TRUE(world().exists<TargetController>()) << "play never ran";
    }
    // The first level whose broken-egg allowance is `allowance`.
    int level_with_allowance(int allowance) {
        for (int lv = 1; lv <= 510; ++lv)
            if (level_table()[lv].break_allowance == allowance) return lv;
        // 0 means no level has this allowance; the search starts at 1, so 0 cannot be a result.
        // Callers assert on it before starting the level.
        return 0;
    }
    // Needs a bar in the room, since the result of the lookup is dereferenced at once.
    TargetBar& bar() { return *world().first<TargetBar>(); }
    // Eggs per segment as a whole number, for the level now in the state; call it after
    // start_level. A target of 150 gives 30.
    int base() { return target_eggs(gs()) / 5; }

    // Built anew for each test, as gtest makes a fresh fixture every time, so counts and settings
    // do not carry over.
    HeadlessGame g;
};

// ---- The target bar -----------------------------------------------------------------------

TEST_F(OutcomeHud, TheBarComesInTheFirstFrameAboveTheMiddle) {
    gs().level = 1;
    // Opened directly, not through start_level, whose frames would run past the first one that
    // this test looks at.
    g.open("play");
    EXPECT_FALSE(world().exists<TargetBar>());
    g.frame();
    ASSERT_TRUE(world().exists<TargetBar>());
    EXPECT_DOUBLE_EQ(bar().x, W() / 2);
    EXPECT_DOUBLE_EQ(bar().y, 40);
    EXPECT_EQ(bar().frame(), 0);
    EXPECT_EQ(world().count<TargetBar>(), 1);
    TargetTracker* check = world().first<TargetTracker>();
    ASSERT_NE(check, nullptr);
    // Divides by 5.0 to keep a fraction that base() would cut off.
    EXPECT_DOUBLE_EQ(check->eggs_per_segment, target_eggs(gs()) / 5.0);
}

// With 30 eggs a segment, MidThird means 2 * 30 + 7 = 67 caught and two segments lit: a segment
// begun but not filled stays dark. A count below zero must give 0, not a negative frame.
struct SegmentCase {
    const char* name;
    // The caught count as whole fifths of the target plus a remainder.
    int fifths, plus;
    int want;
};

// What a failure message and the test list show of the case.
void PrintTo(const SegmentCase& c, std::ostream* os) { *os << c.name; }

class OutcomeTargetBar : public OutcomeHud, public ::testing::WithParamInterface<SegmentCase> {};

TEST_P(OutcomeTargetBar, LightsOneSegmentPerFifthOfTheTarget) {
    const SegmentCase c = GetParam();
    start_level(1);
    // Set after the start because a fresh play begins with its counts reset.
    gs().caught = c.fifths * base() + c.plus;
    g.frame();
    EXPECT_EQ(world().first<TargetTracker>()->segments_lit, c.want);
    EXPECT_EQ(bar().frame(), c.want);
}

INSTANTIATE_TEST_SUITE_P(OutcomeCases, OutcomeTargetBar,
                         ::testing::Values(SegmentCase{"None", 0, 0, 0},
                                           SegmentCase{"OneShortOfTheFirst", 1, -1, 0},
                                           SegmentCase{"First", 1, 0, 1},
                                           SegmentCase{"MidThird", 2, 7, 2},
                                           SegmentCase{"OneShortOfTheTarget", 5, -1, 4},
                                           SegmentCase{"BelowZero", 0, -3, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every other level's target gives its own segment size (target 150: 30 eggs a segment).
TEST_F(OutcomeHud, SegmentSizeFollowsTheLevelsTarget) {
    int level = 0;
    // Stops at the first level whose target differs from level 1's, so a segment size fixed to
    // level 1 would fail here.
    for (int lv = 1; lv <= 510 && !level; ++lv)
        if (level_table()[lv].target_eggs != level_table()[1].target_eggs) level = lv;
    ASSERT_NE(level, 0);
    start_level(level);
    const int b = base();
    // At 30 eggs a segment this is 89, one short of the third segment; 90 then lights it.
    gs().caught = 3 * b - 1;
    g.frame();
    EXPECT_EQ(bar().frame(), 2);
    gs().caught = 3 * b;
    g.frame();
    EXPECT_EQ(bar().frame(), 3);
}

TEST_F(OutcomeHud, EveryChangeOfTheLitCountPlaysOneChimeUpOrDown) {
    start_level(1);
    // Throws away what was played during the start, so that the counts below belong to this test's
    // changes.
    chimes(g);
    gs().caught = base() - 1;
    g.frames(3);
    EXPECT_TRUE(chimes(g).empty());  // no change, no sound

    gs().caught = base();
    g.frame();
    EXPECT_EQ(chimes(g).size(), 1u);
    g.frames(3);
    EXPECT_TRUE(chimes(g).empty());

    // A drop special takes eggs away below the boundary: the segment goes out, with a sound.
    gs().caught = base() - 20;
    g.frame();
    EXPECT_EQ(bar().frame(), 0);
    EXPECT_EQ(chimes(g).size(), 1u);
    // The bar remembers the count it last reacted to; comparing against that is what keeps the
    // unchanged frames above silent.
    EXPECT_EQ(bar().sounded_segments, 0);

    // A jump of several segments is one change.
    gs().caught = 3 * base();
    g.frame();
    EXPECT_EQ(chimes(g).size(), 1u);
    EXPECT_EQ(bar().sounded_segments, 3);
}

TEST_F(OutcomeHud, ChimesAreDrawnFromAllEightEffects) {
    start_level(1);
    chimes(g);
    std::set<std::string> heard;
    for (int i = 0; i < 200; ++i) {
        // Alternates between no segment and one. The first pass sets 0, which changes nothing, so
        // 200 passes give 199 changes, plenty for each of the eight effects to turn up.
        gs().caught = (i % 2) * base();
        g.frame();
        for (const auto& c : chimes(g)) heard.insert(c);
    }
    EXPECT_EQ(heard, kChimes);
}

TEST_F(OutcomeHud, WithTheSoundOffTheBarFollowsSilently) {
    start_level(1);
    gs().sound_off = 1;
    chimes(g);
    gs().caught = 2 * base();
    g.frame();
    EXPECT_EQ(bar().frame(), 2);
    // Moves on even though nothing is heard, so it records changes dealt with, not chimes played.
    EXPECT_EQ(bar().sounded_segments, 2);
    EXPECT_TRUE(chimes(g).empty());
}

TEST_F(OutcomeHud, TheBarShowsCaughtSlashTargetBeneathItInTheSmallFont) {
    start_level(1);
    gs().caught = 12;
    g.frame();
    RecordingRenderer r;
    g.game->draw(r);
    const double bx = bar().x, by = bar().y;
    const std::string target = std::to_string(target_eggs(gs()));
    struct Want {
        std::string text;
        double x;
    };
    // The line is drawn as three separate texts 30 pixels apart. Each is looked up by content and
    // place because the rest of the room draws into the same recorder.
    for (const Want& w : {Want{"12", bx - 30}, Want{" / ", bx}, Want{target, bx + 30}}) {
        const auto it = std::find_if(r.texts.begin(), r.texts.end(), [&](const auto& t) {
            return t.text == w.text && t.x == w.x && t.y == by + 20;
        });
        ASSERT_NE(it, r.texts.end()) << "no '" << w.text << "' at x " << w.x;
        EXPECT_EQ(it->style.font, FontId::gui_small);
        EXPECT_EQ(it->style.colour, c_black);
        EXPECT_EQ(it->style.halign, HAlign::center);
        EXPECT_EQ(it->style.valign, VAlign::middle);
    }
    // 12 eggs do not fill the first segment, so the bar still shows frame 0.
    EXPECT_TRUE(std::any_of(r.sprites.begin(), r.sprites.end(), [](const auto& s) {
        return s.sprite == "spr_target_bar" && s.frame == 0;
    }));
}

// ---- The broken-egg counter ---------------------------------------------------------------

TEST_F(OutcomeHud, TheCounterStandsAtTheTopLeftQuarter) {
    start_level(1);
    BreakCounter* c = world().first<BreakCounter>();
    ASSERT_NE(c, nullptr);
    EXPECT_DOUBLE_EQ(c->x, W() / 4 - 25);
    EXPECT_DOUBLE_EQ(c->y, 30);
}

class OutcomeBrokenEggs : public OutcomeHud, public ::testing::WithParamInterface<int> {};

// The egg that uses up the allowance ends the level, and only that one.
TEST_P(OutcomeBrokenEggs, TheLastAllowedBreakStopsTheLevel) {
    const int level = level_with_allowance(GetParam());
    ASSERT_NE(level, 0) << "no level with allowance " << GetParam();
    start_level(level);
    // One break short of the allowance, held for several frames to show that play goes on.
    gs().broken = GetParam() - 1;
    g.frames(12);
    EXPECT_FALSE(gs().stopped);
    EXPECT_EQ(world().count<FailScreen>(), 0);
    gs().broken = GetParam();
    g.frame();
    EXPECT_TRUE(gs().stopped);
    // The fail screen needs a second frame: the counter raises the stop in the first, and the
    // outcome check acts on it in the next.
    g.frame();
    EXPECT_EQ(world().count<FailScreen>(), 1);
}

// Each value must occur as an allowance in the level table, or the case fails at the lookup.
INSTANTIATE_TEST_SUITE_P(OutcomeAllowances, OutcomeBrokenEggs, ::testing::Values(5, 8, 10, 15));

// What decides is allowance minus broken: 10 - 4 = 6 stays black, 10 - 5 = 5 blinks. The broken
// count stays below the allowance, as reaching it would stop the level.
struct BlinkCase {
    const char* name;
    int allowance, broken;
    bool blinks;
};

// gtest finds this through the argument's namespace, so it must stay beside the struct.
void PrintTo(const BlinkCase& c, std::ostream* os) { *os << c.name; }

class OutcomeBlink : public OutcomeHud, public ::testing::WithParamInterface<BlinkCase> {};

TEST_P(OutcomeBlink, RedAndBlackEveryTenFramesOnceFiveOrFewerAreLeft) {
    const BlinkCase c = GetParam();
    const int level = level_with_allowance(c.allowance);
    ASSERT_NE(level, 0);
    start_level(level);
    BreakCounter* counter = world().first<BreakCounter>();
    gs().broken = c.broken;
    std::vector<int> flips;
    // Read rather than assumed to be 1: with an allowance of five the blinking may already be
    // under way when the loop begins.
    int last = counter->blink;
    for (int f = 1; f <= 60; ++f) {
        g.frame();
        if (counter->blink != last) flips.push_back(f), last = counter->blink;
        EXPECT_TRUE(counter->blink == 1 || counter->blink == -1);
    }
    if (!c.blinks) {
        EXPECT_TRUE(flips.empty());
        EXPECT_EQ(counter->blink, 1);
        return;
    }
    // A first flip by frame 10 and steps of ten give six flips in 60 frames, such as 1, 11 and on
    // to 51. Asking for five leaves room for one less, and makes sure the spacing check below has
    // pairs to compare.
    ASSERT_GE(flips.size(), 5u);
    EXPECT_LE(flips.front(), 10);
    for (size_t i = 1; i < flips.size(); ++i) EXPECT_EQ(flips[i] - flips[i - 1], 10);
}

INSTANTIATE_TEST_SUITE_P(OutcomeCases, OutcomeBlink,
                         ::testing::Values(BlinkCase{"AllowanceFiveFromTheStart", 5, 0, true},
                                           BlinkCase{"SixLeftStaysBlack", 10, 4, false},
                                           BlinkCase{"FiveLeftBlinks", 10, 5, true},
                                           BlinkCase{"OneLeftBlinks", 15, 14, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The counter sets its colour and nothing else: font and alignment are the last text's.
TEST_F(OutcomeHud, TheCounterDrawsRemainingSlashAllowanceInTheSharedSettings) {
    const int level = level_with_allowance(10);
    ASSERT_NE(level, 0);
    start_level(level);
    BreakCounter* counter = world().first<BreakCounter>();
    gs().broken = 3;
    // Runs with the counter still among its neighbours, before the freeze leaves it alone in the
    // room.
    g.frame();
    // Only the counter draws, so the settings it meets are the ones set here.
    world().freeze_all_except(counter);
    for (int blink : {1, -1}) {
        // Set by hand, since no frame runs between the two draws to flip it.
        counter->blink = blink;
        // Values unlike the target bar's small centred font, so settings borrowed from there would
        // show. White is neither of the counter's colours, which proves that it sets its own.
        g.game->text = TextStyle{c_white, FontId::gui_map, HAlign::left, VAlign::bottom};
        RecordingRenderer r;
        g.game->draw(r);
        ASSERT_EQ(r.texts.size(), 3u);
        const double x = counter->x, y = counter->y;
        EXPECT_EQ(r.texts[0].text, "7");
        EXPECT_EQ(r.texts[1].text, " / ");
        EXPECT_EQ(r.texts[2].text, "10");
        for (int i = 0; i < 3; ++i) {
            // The pieces stand at x + 40, x + 60 and x + 80: 10 allowed less 3 broken leaves 7,
            // then the slash, then the allowance.
            EXPECT_DOUBLE_EQ(r.texts[i].x, x + 40 + 20 * i);
            EXPECT_DOUBLE_EQ(r.texts[i].y, y);
            EXPECT_EQ(r.texts[i].style.colour, blink == 1 ? c_black : c_red);
            EXPECT_EQ(r.texts[i].style.font, FontId::gui_map);
            EXPECT_EQ(r.texts[i].style.halign, HAlign::left);
            EXPECT_EQ(r.texts[i].style.valign, VAlign::bottom);
        }
        ASSERT_EQ(r.sprites.size(), 1u);
        EXPECT_EQ(r.sprites[0].sprite, "spr_break_counter");
    }
}

}  // namespace
}  // namespace eggfall
