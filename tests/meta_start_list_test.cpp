// The level start board: it holds play from the second frame for 100 frames, shows "In this
// Level" with the level's icons in two rows of three, keeps the level music and the
// background going, and lets play go on exactly where it stood.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/game.hpp"
#include "meta/board_icon.hpp"
#include "meta/level_start.hpp"
#include "meta/start_board.hpp"
#include "play/egg_generator.hpp"
#include "play/level_clock.hpp"
#include "tests/test_support.hpp"
#include "ui/play_backdrop.hpp"

namespace eggfall {
namespace {

using testing::HeadlessGame;

struct Icon {
    double dx, dy;
    int frame;
    bool operator==(const Icon&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Icon& i) {
    return os << "(" << i.dx << ", " << i.dy << ": " << i.frame << ")";
}

class StartBoardShown : public ::testing::Test {
protected:
    StartBoardShown() : g(13) {}
    void open_level(int level) {
        g.gs().level = level;
        g.open_with_board("play");
    }
    // The icons, relative to the board, in creation order.
    std::vector<Icon> icons() {
        std::vector<Icon> out;
        StartBoard* b = g.world().first<StartBoard>();
        if (!b) return out;
        g.world().each<BoardIcon>([&](BoardIcon& i) {
            out.push_back({i.x - b->x, i.y - b->y, i.frame()});
            EXPECT_EQ(i.depth, -10);
            EXPECT_DOUBLE_EQ(i.image_speed, 0);
        });
        return out;
    }
    bool saw(const std::vector<RecordedOp>& ops, const std::string& op,
             const std::string& name = "") {
        return std::any_of(ops.begin(), ops.end(),
                           [&](const RecordedOp& o) { return o.op == op && o.name == name; });
    }
    HeadlessGame g;
};

struct ListCase {
    int level;
    std::vector<Icon> icons;
};

// What a failure message and the test list show of the case.
void PrintTo(const ListCase& c, std::ostream* os) {
    *os << "level " << c.level << ", " << c.icons.size() << " icons";
}

class StartBoardIcons : public StartBoardShown, public ::testing::WithParamInterface<ListCase> {};

TEST_P(StartBoardIcons, IconsFillTheRowsFromTheLeft) {
    open_level(GetParam().level);
    g.frames(3);
    StartBoard* b = g.world().first<StartBoard>();
    ASSERT_NE(b, nullptr);
    EXPECT_DOUBLE_EQ(b->x, g.gs().VIEW_WIDTH / 2);
    EXPECT_DOUBLE_EQ(b->y, g.gs().VIEW_HEIGHT / 2);
    EXPECT_EQ(icons(), GetParam().icons);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, StartBoardIcons,
    ::testing::Values(
        // Level 1: coins and life, left and middle of the first row.
        ListCase{1, {{-70, 60, 0}, {0, 60, 1}}},
        // Levels 31-34: 2 3 4 6; kind 6 alone at the left of the second row.
        ListCase{31, {{-70, 60, 2}, {0, 60, 3}, {70, 60, 4}, {-70, 140, 6}}},
        // Levels 85-90: six, three on each row.
        ListCase{88,
                 {{-70, 60, 2}, {0, 60, 3}, {70, 60, 4}, {-70, 140, 5}, {0, 140, 6}, {70, 140, 7}}},
        // Kinds from 12 on show the icon four lower: 12 23 on level 428.
        ListCase{428, {{-70, 60, 8}, {0, 60, 19}}},
        // 511 has no list: the board alone.
        ListCase{511, {}}),
    [](const auto& info) { return "level" + std::to_string(info.param.level); });

TEST_F(StartBoardShown, HoldsPlayFromTheSecondFrameFor100FramesAndTheClockLosesNothing) {
    open_level(5);
    g.frame();
    LevelClock* clock = g.world().first<LevelClock>();
    ASSERT_NE(clock, nullptr);
    const int time = g.gs().time_left;
    ASSERT_GT(time, 0);
    g.frame();  // frame 2: the board comes
    EXPECT_EQ(g.world().count<StartBoard>(), 1);
    EXPECT_EQ(g.world().first<LevelClock>(), nullptr) << "the clock is frozen";
    EXPECT_NE(g.world().first<PlayBackdrop>(), nullptr) << "the background keeps drawing";
    EXPECT_NE(g.world().first<LevelStart>(), nullptr);
    g.frames(99);  // frame 101: still held
    EXPECT_EQ(g.gs().time_left, time);
    EXPECT_EQ(g.world().count<StartBoard>(), 1);
    EXPECT_EQ(g.world().count<BoardIcon>(), 3);
    g.frame();  // frame 102: gone, play goes on in the same frame
    EXPECT_EQ(g.world().count<StartBoard>(), 0);
    EXPECT_EQ(g.world().count<BoardIcon>(), 0);
    EXPECT_EQ(g.gs().time_left, time - 1);
    EXPECT_NE(g.world().first<LevelStart>(), nullptr) << "the starter stays, inert";
    EXPECT_EQ(g.gs().board_items, (std::vector<int>{0, 1, 2}));
}

TEST_F(StartBoardShown, TheFirstHenStartsAbout200FramesIntoTheLevel) {
    open_level(1);
    int frame = 0;
    bool on = false;
    while (!on && frame < 400) {
        g.frame();
        ++frame;
        g.world().each<EggGenerator>([&](EggGenerator& e) { on |= e.laying; });
    }
    EXPECT_TRUE(on);
    EXPECT_GE(frame, 195);
    EXPECT_LE(frame, 215);
}

TEST_F(StartBoardShown, TapsAndTheBackKeyDoNothingWhileItShows) {
    open_level(1);
    g.frames(5);
    const int basket_at = g.gs().basket_at;
    // A tap on every catching position and a back key press.
    for (int shelf = 0; shelf < 4; ++shelf) {
        const double x = g.gs().VIEW_WIDTH / 2 + (shelf < 2 ? -70 : 80);
        const double y = g.gs().VIEW_HEIGHT / 2 + (shelf % 2 ? 120 : 0);
        g.tap(x, y);
    }
    InputFrame back;
    back.back = true;
    g.frame(back);
    g.frames(3);
    EXPECT_EQ(g.gs().basket_at, basket_at);
    EXPECT_EQ(g.world().room(), "play");
    EXPECT_EQ(g.world().count<StartBoard>(), 1);
    // Nothing but the board, its icons, its starter and the background is awake.
    int awake = 0;
    for (Instance* i : g.world().all()) awake += i->active();
    EXPECT_EQ(awake, g.world().count<LevelStart>() + g.world().count<StartBoard>() +
                         g.world().count<BoardIcon>() + g.world().count<PlayBackdrop>());
}

TEST_F(StartBoardShown, TheLevelMusicPlaysOnWhileEveryOtherSoundIsHeld) {
    open_level(1);
    g.frame();
    g.hp.audio.take_ops();
    g.frame();
    const auto held = g.hp.audio.take_ops();
    ASSERT_TRUE(saw(held, "pause_all"));
    EXPECT_TRUE(saw(held, "resume", "play_song"));
    EXPECT_TRUE(g.hp.audio.is_playing("play_song"));
    g.frames(100);
    EXPECT_TRUE(saw(g.hp.audio.take_ops(), "resume_all"));
}

TEST_F(StartBoardShown, WithMusicOffNothingIsResumedUnderTheBoard) {
    g.gs().music_off = 1;
    open_level(1);
    g.frame();
    g.hp.audio.take_ops();
    g.frame();
    const auto held = g.hp.audio.take_ops();
    EXPECT_TRUE(saw(held, "pause_all"));
    EXPECT_FALSE(saw(held, "resume", "play_song"));
    EXPECT_FALSE(g.hp.audio.is_playing("play_song"));
}

TEST_F(StartBoardShown, TheBannerIsHidden) {
    open_level(1);
    g.frame();
    g.hp.take_ad_ops();
    g.frame();
    const auto ops = g.hp.take_ad_ops();
    EXPECT_TRUE(std::any_of(ops.begin(), ops.end(),
                            [](const RecordedOp& o) { return o.op == "hide_banner"; }));
}

TEST_F(StartBoardShown, EveryRetryShowsItAgain) {
    open_level(7);
    g.frames(150);
    EXPECT_EQ(g.world().count<StartBoard>(), 0);
    g.open_with_board("play");
    g.frames(3);
    EXPECT_EQ(g.world().count<StartBoard>(), 1);
    EXPECT_EQ(icons().size(), 4u);
}

}  // namespace
}  // namespace eggfall
