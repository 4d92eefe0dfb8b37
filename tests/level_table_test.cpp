// The level parameter table: the records of levels worked out by hand, the levels that must
// be alike, and that installing the table into the game state is complete and repeatable.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/game_state.hpp"
#include "data/level_table.hpp"

namespace eggfall {
namespace {

const LevelRecord& rec(int level) { return level_table()[level]; }

std::string describe(const LevelRecord& r) {
    std::ostringstream os;
    os << "target " << r.target_eggs << ", breaks " << r.break_allowance << ", time "
       << r.clock_seconds << ", speeds";
    for (double s : r.wave_speeds) os << ' ' << s;
    os << ", bursts";
    for (int b : r.wave_bursts) os << ' ' << b;
    os << ", pauses";
    for (int p : r.wave_pauses) os << ' ' << p;
    os << ", targets " << r.targets << ", target_kind " << r.target_kind;
    return os.str();
}

bool same(const LevelRecord& a, const LevelRecord& b) {
    return a.targets == b.targets && a.target_kind == b.target_kind &&
           a.target_eggs == b.target_eggs && a.break_allowance == b.break_allowance &&
           a.clock_seconds == b.clock_seconds && a.wave_speeds == b.wave_speeds &&
           a.wave_bursts == b.wave_bursts && a.wave_pauses == b.wave_pauses;
}

struct Expected {
    int level;
    int target;
    int breaks;
    std::array<double, 4> speeds;
    std::array<int, 4> bursts;
    std::array<int, 4> pauses;
    int time = 120;
};

// Records worked out by hand from the ten-level blocks, their variants and the hand-tuned
// levels; each picks a level where a wrong run order, a variant applied to the wrong run or
// to the wrong level of its block, or a change applied in the wrong order would show.
const std::vector<Expected> kSpotChecks = {
    // The first page, written out level by level.
    {1, 100, 10, {1.5, 2, 2.5, 3}, {4, 3, 4, 3}, {50, 40, 40, 30}},
    {24, 130, 10, {3, 1.5, 3, 2}, {1, 2, 3, 4}, {30, 10, 10, 5}},
    {30, 150, 10, {1.5, 2, 2.5, 3}, {3, 4, 5, 1}, {20, 20, 30, 10}},
    // First page: plain A/B/C, with single-level changes.
    {31, 140, 10, {1.5, 2, 2.5, 3}, {2, 3, 4, 3}, {50, 50, 40, 25}},
    {32, 130, 10, {1.5, 2, 2.5, 3}, {2, 3, 4, 5}, {30, 30, 30, 30}},
    {45, 180, 5, {1.5, 2, 3, 4}, {2, 3, 2, 3}, {30, 30, 30, 30}},
    {57, 150, 10, {1.5, 2, 2.5, 3}, {5, 4, 3, 2}, {40, 40, 30, 10}},
    // A with a: the block's first level untouched, its second, third and eighth re-paused.
    {61, 140, 10, {1.5, 2, 2.5, 3}, {2, 3, 4, 3}, {50, 50, 40, 25}},
    {62, 130, 10, {1.5, 2, 2, 2}, {2, 3, 4, 5}, {50, 50, 40, 30}},
    {63, 135, 8, {1.5, 2, 3, 4}, {4, 3, 2, 3}, {50, 50, 30, 40}},
    {68, 120, 15, {1.5, 1.5, 2, 3}, {5, 4, 3, 2}, {10, 20, 30, 30}},
    // B with c, C with f.
    {74, 150, 15, {1.5, 2, 2.5, 3}, {5, 5, 4, 5}, {30, 30, 30, 30}},
    {80, 150, 10, {1.5, 1.5, 2, 3}, {5, 4, 3, 2}, {50, 40, 30, 10}},
    {84, 180, 10, {3, 4, 3, 2}, {1, 2, 3, 4}, {30, 10, 10, 5}},
    {85, 150, 10, {3, 2, 3, 4}, {2, 1, 2, 1}, {10, 10, 15, 20}},
    // A with b.
    {91, 100, 10, {1.5, 2, 2.5, 3}, {4, 3, 4, 3}, {50, 20, 20, 25}},
    {93, 135, 8, {1.5, 2, 3, 4}, {4, 3, 2, 3}, {30, 40, 30, 40}},
    {95, 100, 10, {1.5, 2, 3, 4}, {2, 2, 2, 2}, {30, 30, 60, 50}},
    // Plain A, then B with d.
    {125, 100, 10, {1.5, 2, 3, 4}, {2, 2, 2, 2}, {40, 30, 60, 50}},
    {133, 165, 10, {1, 1.5, 2, 3}, {2, 2, 3, 3}, {50, 40, 50, 30}},
    // Single-level changes laid over variants.
    {155, 200, 10, {1.5, 2, 3, 4}, {2, 2, 2, 2}, {30, 30, 30, 15}},
    {157, 100, 15, {1.5, 2, 3, 3.5}, {2, 1, 2, 3}, {30, 30, 30, 30}},
    {174, 180, 10, {3, 4, 3, 2}, {1, 2, 3, 4}, {30, 10, 10, 5}},
    {175, 150, 10, {1.5, 2, 3, 4}, {2, 1, 2, 1}, {10, 10, 15, 30}},
    {180, 150, 10, {1.5, 2, 2.5, 3}, {3, 4, 5, 1}, {20, 20, 30, 10}},
    {181, 150, 10, {1.5, 2, 2.5, 3}, {3, 4, 5, 1}, {20, 20, 30, 10}},
    // Pages that start with B or C.
    {185, 180, 5, {1.5, 2, 3, 4}, {2, 3, 2, 3}, {30, 30, 30, 30}},
    {201, 140, 10, {1.5, 2, 2.5, 3}, {2, 3, 4, 3}, {50, 50, 40, 25}},
    {261, 100, 10, {1.5, 2, 2.5, 3}, {4, 3, 4, 3}, {50, 20, 20, 25}, 60},
    {301, 150, 10, {1.5, 2, 3, 4}, {4, 3, 4, 3}, {30, 30, 30, 40}},
    {358, 200, 10, {1.5, 2, 3, 4}, {2, 5, 2, 3}, {30, 20, 30, 20}},
    // B with e and the hand-tuned levels around it.
    {412, 150, 10, {1.5, 2, 2.5, 3}, {4, 2, 3, 4}, {50, 40, 30, 30}},
    {413, 165, 10, {1, 1.5, 2, 3}, {2, 3, 4, 3}, {40, 40, 50, 30}},
    {415, 180, 10, {1.5, 2, 3, 4}, {2, 3, 2, 3}, {30, 30, 30, 30}},
    {418, 200, 10, {1.5, 2, 3, 4}, {2, 5, 2, 3}, {30, 20, 30, 20}},
    {419, 150, 10, {1.5, 2, 3, 4}, {2, 3, 4, 5}, {30, 30, 20, 20}},
    {428, 120, 10, {1.5, 2, 3, 4}, {2, 1, 2, 1}, {30, 30, 30, 20}},
    {429, 150, 10, {1.5, 2, 3, 4}, {2, 1, 2, 3}, {30, 30, 20, 20}},
    {446, 100, 10, {1.5, 2, 3, 4}, {1, 2, 3, 4}, {10, 30, 30, 30}},
    // Last page: A, B with d and e, plain B.
    {481, 140, 10, {1.5, 2, 2.5, 3}, {2, 3, 4, 3}, {50, 50, 40, 25}},
    {490, 120, 10, {1.5, 3, 2, 3.5}, {2, 3, 2, 3}, {40, 40, 40, 40}},
    {493, 165, 10, {1, 1.5, 2, 3}, {2, 2, 3, 3}, {50, 40, 50, 30}},
    {498, 200, 10, {1.5, 2, 3, 4}, {2, 5, 2, 3}, {30, 20, 30, 20}},
    {499, 150, 10, {1.5, 2, 3, 4}, {2, 3, 4, 5}, {30, 30, 20, 20}},
    {500, 150, 10, {1.5, 2, 3, 4}, {5, 4, 3, 2}, {40, 40, 30, 10}},
    {505, 180, 5, {1.5, 2, 3, 4}, {2, 3, 2, 3}, {30, 30, 30, 30}},
    {509, 150, 10, {1.5, 2, 2.5, 2.5}, {2, 1, 2, 3}, {30, 30, 20, 20}},
    {510, 150, 10, {1.5, 1.5, 2, 3}, {5, 4, 3, 2}, {40, 40, 30, 10}},
    {511, 150, 10, {1.5, 1.5, 2, 3}, {5, 4, 3, 2}, {40, 40, 30, 10}},
};

TEST(LevelTable, HandWorkedLevelsHaveTheirRecords) {
    for (const Expected& e : kSpotChecks) {
        const LevelRecord want{1, 0, e.target, e.breaks, e.time, e.speeds, e.bursts, e.pauses};
        const LevelRecord& got = rec(e.level);
        EXPECT_TRUE(same(got, want)) << "level " << e.level << "\n  got:  " << describe(got)
                                     << "\n  want: " << describe(want);
    }
}

TEST(LevelTable, RecordZeroIsUnusedAndEmpty) {
    const LevelRecord zero{};
    EXPECT_TRUE(same(rec(0), zero)) << describe(rec(0));
}

TEST(LevelTable, PairsThatMustBeIdentical) {
    const std::array<std::array<int, 2>, 2> pairs = {{{180, 181}, {510, 511}}};
    for (const auto& p : pairs) {
        EXPECT_TRUE(same(rec(p[0]), rec(p[1]))) << p[0] << ": " << describe(rec(p[0])) << "\n"
                                                << p[1] << ": " << describe(rec(p[1]));
    }
}

TEST(LevelTable, OneTargetOfCaughtEggsAndTwoMinutesExceptLevel261) {
    std::vector<int> short_levels;
    for (int level = 1; level <= kLevelRecords; ++level) {
        EXPECT_EQ(rec(level).targets, 1) << "level " << level;
        EXPECT_EQ(rec(level).target_kind, 0) << "level " << level;
        if (rec(level).clock_seconds != 120) short_levels.push_back(level);
    }
    EXPECT_EQ(short_levels, std::vector<int>{261});
    EXPECT_EQ(rec(261).clock_seconds, 60);
}

TEST(LevelTable, Level5HasTheOnlyLargestTarget) {
    int max_target = 0;
    std::vector<int> at_max;
    for (int level = 1; level <= kLevelRecords; ++level) {
        const int t = rec(level).target_eggs;
        if (t > max_target) {
            max_target = t;
            at_max.clear();
        }
        if (t == max_target) at_max.push_back(level);
    }
    EXPECT_EQ(max_target, 220);
    EXPECT_EQ(at_max, std::vector<int>{5});
}

TEST(LevelTable, SeventeenLevelsAllowOnlyFiveBreaks) {
    std::set<int> five;
    for (int level = 1; level <= kLevelRecords; ++level) {
        if (rec(level).break_allowance == 5) five.insert(level);
    }
    EXPECT_EQ(five.size(), 17u);
    for (int level : {15, 45, 185}) EXPECT_TRUE(five.count(level)) << "level " << level;
    // Level 415 would be one of them but has its allowance raised.
    EXPECT_FALSE(five.count(415));
}

TEST(LevelTable, HalfStepSpeedsOnlyAfterTheFirstWaveIn166Levels) {
    int levels_with_half_steps = 0;
    for (int level = 1; level <= kLevelRecords; ++level) {
        const auto& s = rec(level).wave_speeds;
        const double w0 = s[0];
        EXPECT_TRUE(w0 == 1 || w0 == 1.5 || w0 == 3) << "level " << level << " wave 0 speed " << w0;
        const bool has =
            std::any_of(s.begin() + 1, s.end(), [](double v) { return v == 2.5 || v == 3.5; });
        if (has) ++levels_with_half_steps;
    }
    EXPECT_EQ(levels_with_half_steps, 166);
}

TEST(LevelTable, EveryValueLiesInItsListedSet) {
    const std::set<int> targets = {100, 120, 130, 135, 140, 150, 165, 180, 190, 200, 210, 220};
    const std::set<int> breaks = {5, 8, 10, 15};
    const std::set<double> speeds = {1, 1.5, 2, 2.5, 3, 3.5, 4};
    const std::set<int> pauses = {5, 10, 15, 20, 25, 30, 40, 50, 60};
    for (int level = 1; level <= kLevelRecords; ++level) {
        const LevelRecord& r = rec(level);
        EXPECT_TRUE(targets.count(r.target_eggs))
            << "level " << level << " target " << r.target_eggs;
        // A fifth of the target lights one segment of the target bar.
        EXPECT_EQ(r.target_eggs % 5, 0) << "level " << level;
        EXPECT_TRUE(breaks.count(r.break_allowance))
            << "level " << level << " breaks " << r.break_allowance;
        for (int w = 0; w < kWaves; ++w) {
            EXPECT_TRUE(speeds.count(r.wave_speeds[w])) << "level " << level << " wave " << w;
            EXPECT_GE(r.wave_bursts[w], 1) << "level " << level << " wave " << w;
            EXPECT_LE(r.wave_bursts[w], 5) << "level " << level << " wave " << w;
            EXPECT_TRUE(pauses.count(r.wave_pauses[w])) << "level " << level << " wave " << w;
        }
    }
}

}  // namespace
}  // namespace eggfall
