// The constant tables of the special items, checked against what is known about them: which
// level first offers each kind, where entries repeat, where the board differs from the pool,
// the surprise lists, and the sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "data/item_tables.hpp"

namespace eggfall {
namespace {

// Walks the item tables over levels 1 to 510 and compares pools, boards and surprise lists with
// rules and sample rows written out here. The tables hand out spans, which have no equality
// operator, so v copies them into vectors that the checks can compare and print. Kinds are plain
// numbers from 0 to 24, and several tests lean on the same split: 8 to 11 are the multipliers,
// which stay out of the pools and have no board icon. Where lists are compared as vectors, the
// order of the entries counts as well.
std::vector<int> v(std::span<const int> s) { return {s.begin(), s.end()}; }

// The distinct kinds of a list, in the order the list first names them.
std::vector<int> distinct_in_order(std::span<const int> s) {
    // A set would sort the kinds, while this search keeps the order of first mention: {0, 0, 0, 1}
    // gives {0, 1}, and {18, 16, 3} stays as it is.
    std::vector<int> out;
    for (int k : s)
        if (std::find(out.begin(), out.end(), k) == out.end()) out.push_back(k);
    return out;
}

TEST(ItemTables, EveryLevelHasAPoolOfOneToSixKnownKindsAndNoOtherNumberHasOne) {
    for (int level = 1; level <= 510; ++level) {
        const auto pool = item_pool(level);
        ASSERT_GE(pool.size(), 2u) << level;
        ASSERT_LE(pool.size(), 6u) << level;
        for (int k : pool) {
            EXPECT_TRUE(k >= 0 && k <= 24) << level;
            // The multipliers come only from their own rule and from surprises.
            EXPECT_FALSE(k >= 8 && k <= 11) << "level " << level << " pools multiplier " << k;
        }
    }
    // These lie just outside the range and far from it. 511 is a number the game does reach, as
    // the current level after level 510 is won, so a lookup there has to give an empty list.
    for (int level : {-1, 0, 511, 512, 100000}) {
        EXPECT_TRUE(item_pool(level).empty()) << level;
        EXPECT_TRUE(preview_list(level).empty()) << level;
        EXPECT_TRUE(surprise_list(level).empty()) << level;
    }
}

TEST(ItemTables, EachKindFirstAppearsAtItsLevel) {
    // It holds 21 kinds, which is 0 to 24 without the four multipliers. Kind 6 comes before kind
    // 5, at level 31 against 49.
    const std::map<int, int> first_level{
        {0, 1},    {1, 1},    {2, 3},    {3, 7},    {4, 19},   {6, 31},   {5, 49},
        {7, 61},   {12, 91},  {13, 121}, {14, 151}, {15, 181}, {16, 214}, {17, 241},
        {18, 271}, {19, 301}, {20, 331}, {21, 361}, {22, 391}, {23, 421}, {24, 427}};
    std::map<int, int> seen;
    // emplace leaves an existing key alone, so walking the levels upwards records the lowest level
    // for each kind.
    for (int level = 1; level <= 510; ++level)
        for (int k : item_pool(level)) seen.emplace(k, level);
    EXPECT_EQ(seen, first_level);
}

TEST(ItemTables, OnlyLevelsOneAndTwoRepeatAnEntryAndThereCoinsAreThreeInFour) {
    for (int level = 1; level <= 510; ++level) {
        const auto pool = item_pool(level);
        // A pool repeats an entry when dropping duplicates shortens it: {0, 0, 0, 1} has four
        // entries but two distinct kinds.
        const bool repeats = distinct_in_order(pool).size() != pool.size();
        EXPECT_EQ(repeats, level <= 2) << level;
    }
    EXPECT_EQ(v(item_pool(1)), (std::vector<int>{0, 0, 0, 1}));
    EXPECT_EQ(v(item_pool(2)), (std::vector<int>{0, 0, 0, 1}));
}

TEST(ItemTables, TheBoardNamesThePoolsKindsInTheirOrderSaveOnLevels427To429) {
    int differ = 0;
    for (int level = 1; level <= 510; ++level) {
        const auto board = v(preview_list(level));
        ASSERT_GE(board.size(), 2u) << level;
        ASSERT_LE(board.size(), 6u) << level;
        EXPECT_EQ(std::set<int>(board.begin(), board.end()).size(), board.size())
            << "level " << level << " repeats a kind on the board";
        for (int k : board) EXPECT_GE(preview_icon(k), 0) << "level " << level << " kind " << k;
        if (board != distinct_in_order(item_pool(level))) {
            ++differ;
            EXPECT_TRUE(level >= 427 && level <= 429) << level;
        }
    }
    // The check in the loop allows a difference only on levels 427 to 429. This count demands one
    // on all three.
    EXPECT_EQ(differ, 3);
    for (int level = 427; level <= 429; ++level) {
        EXPECT_EQ(v(preview_list(level)), (std::vector<int>{12, 23}));
        EXPECT_EQ(v(item_pool(level)), (std::vector<int>{15, 20, 24}));
    }
}

TEST(ItemTables, SpotChecksOfRowsAtTheirEdges) {
    struct Row {
        int level;
        std::vector<int> pool;
    };
    const Row rows[] = {
        {3, {0, 1, 2}},          {6, {0, 1, 2}},           {35, {0, 2, 3, 4, 6}},
        {41, {1, 2, 3, 4, 6}},   {85, {2, 3, 4, 5, 6, 7}}, {95, {0, 12}},
        {214, {0, 2, 16}},       {216, {0, 2, 16}},        {295, {18, 16, 3}},
        {499, {16, 17, 20, 21}}, {501, {16, 17, 20, 21}},  {505, {2, 15, 16, 19, 18}},
        {510, {2, 6, 12, 23}}};
    for (const Row& r : rows) EXPECT_EQ(v(item_pool(r.level)), r.pool) << r.level;
    EXPECT_EQ(v(preview_list(1)), (std::vector<int>{0, 1}));
    EXPECT_EQ(v(preview_list(31)), (std::vector<int>{2, 3, 4, 6}));
}

TEST(ItemTables, NoPoolBelowLevel91HoldsASurpriseAndNoSurpriseListThere) {
    // The loop ends at 90 because level 91 is where kind 12, the surprise, first enters a pool and
    // where the surprise lists begin.
    for (int level = 1; level < 91; ++level) {
        const auto pool = item_pool(level);
        EXPECT_EQ(std::count(pool.begin(), pool.end(), 12), 0) << level;
        EXPECT_TRUE(surprise_list(level).empty()) << level;
    }
}

TEST(ItemTables, SurpriseListsGrowByOneKindEveryThirtyLevelsFrom151) {
    // Every surprise list starts with kinds 0 to 11, multipliers included, although no pool holds
    // those.
    std::vector<int> base(12);
    for (int k = 0; k < 12; ++k) base[k] = k;
    struct Band {
        int first, last, top;  // top: the highest of kinds 14.. in the list, 13 for none
    };
    // The bands join without a gap from 91 to 510. The first and last span 60 levels, the others
    // 30.
    const Band bands[] = {{91, 150, 13},  {151, 180, 14}, {181, 210, 15}, {211, 240, 16},
                          {241, 270, 17}, {271, 300, 18}, {301, 330, 19}, {331, 360, 20},
                          {361, 390, 21}, {391, 420, 22}, {421, 450, 23}, {451, 510, 24}};
    for (const Band& b : bands) {
        std::vector<int> want = base;
        // Kinds 12 and 13 are left out by starting at 14. A top of 13 adds nothing, and a top of
        // 16 adds three kinds, making 15 in all.
        for (int k = 14; k <= b.top; ++k) want.push_back(k);
        // Both ends of a band are tried, so a boundary that is off by one level shows up; for the
        // first band the levels are 91, 120 and 150.
        for (int level : {b.first, (b.first + b.last) / 2, b.last}) {
            const auto list = v(surprise_list(level));
            EXPECT_EQ(list, want) << level;
            // Never a surprise again, never a broken shelf.
            EXPECT_EQ(std::count(list.begin(), list.end(), 12), 0);
            EXPECT_EQ(std::count(list.begin(), list.end(), 13), 0);
        }
    }
    // Twelve base kinds and the eleven from 14 to 24 make 23.
    EXPECT_EQ(surprise_list(451).size(), 23u);
}

TEST(ItemTables, BoardIconsSkipTheMultipliers) {
    // Kinds 0 to 7 keep their number as icon, and from 12 on the icon is the kind less the four
    // multipliers: 12 gives 8 and 24 gives 20. Multipliers and numbers outside 0 to 24 give -1.
    const std::pair<int, int> cases[] = {{0, 0},  {7, 7},   {8, -1},  {11, -1}, {12, 8},
                                         {13, 9}, {24, 20}, {-1, -1}, {25, -1}};
    for (const auto& [kind, icon] : cases) EXPECT_EQ(preview_icon(kind), icon) << kind;
}

}  // namespace
}  // namespace eggfall
