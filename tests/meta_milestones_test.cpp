// The milestone levels and everything the game derives from them: the map's gift boxes, the
// wins that unlock an item and the picture each unlock shows. Every level number is checked
// against the levels the game names, not against the list the code derives them from.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "data/item_tables.hpp"
#include "data/level_numbers.hpp"
#include "meta/level_block.hpp"
#include "meta/level_page.hpp"
#include "meta/map_pages.hpp"
#include "meta/unlock_selection.hpp"
#include "meta/unlock_tables.hpp"
#include "tests/test_support.hpp"
#include "ui/game_texts.hpp"

namespace eggfall {
namespace {

// The gift boxes of the map pages: the level each stands on and the frame it opens to once
// that level is passed. The boxes of 480 and 510 stay closed.
const std::map<int, int> kBoxes = {{6, 2},    {18, 3},   {30, 4},   {48, 5},   {60, 6},
                                   {90, 7},   {120, 8},  {150, 9},  {180, 10}, {210, 11},
                                   {240, 12}, {270, 13}, {300, 14}, {330, 15}, {360, 16},
                                   {390, 17}, {420, 18}, {450, 19}, {480, 0},  {510, 0}};

// The wins that announce a new item.
const std::set<int> kUnlockWins = {6,   18,  30,  48,  60,  90,  120, 150, 180,
                                   210, 240, 270, 300, 330, 360, 390, 420};

// The unlock picture shown for each current level; every other level shows picture 0.
// 451's picture, the eighteenth, belongs to a win that is never announced.
const std::map<int, int> kPictures = {{7, 0},    {19, 1},   {31, 2},   {49, 3},   {61, 4},
                                      {91, 5},   {121, 6},  {151, 7},  {181, 8},  {211, 9},
                                      {241, 10}, {271, 11}, {301, 12}, {331, 13}, {361, 14},
                                      {391, 15}, {421, 16}, {451, 17}};

TEST(Milestones, GiftBoxesStandOnTheTwentyMilestonesAndNowhereElse) {
    for (int level = 0; level <= kLastLevel + 1; ++level) {
        const auto it = kBoxes.find(level);
        EXPECT_EQ(box_frame_of_level(level), it == kBoxes.end() ? -1 : it->second)
            << "level " << level;
    }
}

TEST(Milestones, SeventeenWinsUnlockAnItemEachTheLastOfItsGroup) {
    for (int level = 0; level <= kLastLevel + 1; ++level)
        EXPECT_EQ(level_unlocks_item(level), kUnlockWins.count(level) == 1) << "level " << level;
    for (int level : kUnlockWins) {
        EXPECT_EQ(group_of(level).last, level) << "level " << level;
        // Every unlock has a gift box, and it opens onto the item the unlock announces.
        ASSERT_EQ(kBoxes.count(level), 1u) << "level " << level;
        EXPECT_EQ(kBoxes.at(level) - 2, unlock_picture_of_level(level + 1)) << "level " << level;
    }
}

TEST(Milestones, EachUnlockPictureBelongsToTheLevelAfterItsWin) {
    for (int level = 0; level <= kLastLevel + 1; ++level) {
        const auto it = kPictures.find(level);
        EXPECT_EQ(unlock_picture_of_level(level), it == kPictures.end() ? 0 : it->second)
            << "level " << level;
    }
    // Each picture names its item as the level start board does; the board shows that kind
    // first on or soon after the level the picture belongs to (kind 16, the loss of five, only
    // from 214).
    for (const auto& [level, picture] : kPictures) {
        const int kind = unlock_item_kind(picture);
        EXPECT_NE(item_name_line(kind), "") << "picture " << picture;
        EXPECT_GE(first_board_level(kind), level) << "picture " << picture;
        EXPECT_LE(first_board_level(kind), level + 3) << "picture " << picture;
    }
    EXPECT_EQ(unlock_item_kind(static_cast<int>(kPictures.size())), -1);
}

TEST(Milestones, EveryUnlockIsAnnouncedOnThePageOfTheLevelAfterIt) {
    for (int level : kUnlockWins)
        EXPECT_TRUE(page_announces(map_page_index(map_page_of_level(level + 1))))
            << "level " << level;
    // The box of 450 opens onto an eighteenth item, but its next level's page never announces.
    EXPECT_FALSE(page_announces(map_page_index(map_page_of_level(451))));
}

// The win path raises the flag only for the unlock wins, through the game itself.
TEST(Milestones, OnlyAnUnlockWinRaisesTheFlag) {
    testing::HeadlessGame g;
    for (int level = 1; level <= kLastPlayableLevel; ++level) {
        g.gs().unlock_due = false;
        g.gs().level = level;
        note_unlock(*g.game);
        EXPECT_EQ(g.gs().unlock_due, kUnlockWins.count(level) == 1) << "level " << level;
    }
}

}  // namespace
}  // namespace eggfall
