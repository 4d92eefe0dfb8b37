// The end of the road: winning level 510 makes the current level 511 and returns the player
// to the last map page, where every block is passed and the play button does nothing.
#include <gtest/gtest.h>

#include "data/level_table.hpp"
#include "meta/level_block.hpp"
#include "meta/play_button.hpp"
#include "play/outcome_button.hpp"
#include "tests/test_support.hpp"

namespace eggfall {
namespace {

using testing::HeadlessGame;

TEST(E2eLastLevel, WinningLevel510LeavesEveryBlockOfTheLastPagePassed) {
    HeadlessGame g;
    GameState& gs = g.gs();
    gs.level = 510;
    gs.group_first = 505;
    gs.group_last = 510;
    g.open("play");
    g.frames(5);
    gs.caught = level_table()[510].target_eggs;
    g.frames(20);  // the win screen rises
    OutcomeButton* next = g.world().first<OutcomeButton>();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(gs.level, 511);
    EXPECT_EQ(gs.group_first, 511);
    g.tap(next->x, next->y);
    g.frames(15);
    ASSERT_EQ(g.world().room(), "map16");
    g.frames(3);  // blocks take their look one frame after the page opens
    int blocks = 0;
    g.world().each<LevelBlock>([&](LevelBlock& b) {
        ++blocks;
        EXPECT_EQ(b.frame(), 0) << "block " << b.level << " should show as passed";
    });
    EXPECT_EQ(blocks, 30);

    PlayButton* play = g.world().first<PlayButton>();
    ASSERT_NE(play, nullptr);
    g.tap(play->x, play->y);
    g.frames(20);
    EXPECT_EQ(g.world().room(), "map16");
    EXPECT_EQ(gs.level, 511);
    // The save file holds the end of the road too.
    const auto saved = g.hp.storage.read("Save.sav");
    ASSERT_TRUE(saved);
    EXPECT_NE(saved->find("CurrentLevel = 511"), std::string::npos) << *saved;
}

}  // namespace
}  // namespace eggfall
