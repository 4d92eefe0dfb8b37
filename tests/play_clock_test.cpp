// The level clock: its text, its colour, the waves it moves on, the chickens it sends and
// the stop when time is up, driven through the real frame loop.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/level_table.hpp"
#include "platform/headless/recording_renderer.hpp"
#include "play/leftward_chicken.hpp"
#include "play/level_clock.hpp"
#include "play/level_setup.hpp"
#include "play/rightward_chicken.hpp"
#include "tests/test_support.hpp"
#include "ui/hud_layout.hpp"

namespace eggfall {
namespace {

using testing::HeadlessGame;

class PlayClock : public ::testing::Test {
protected:
    void start(int level = 1) {
        g.gs().level = level;
        g.open("play");
        // No hen gets the turn: broken eggs would end the level before the clock does.
        g.world().each<LevelSetup>([](LevelSetup& gv) { gv.alarms[0] = -1; });
        g.frame();  // the clock loads its time in the first frame
    }
    LevelClock& clock() { return *g.world().first<LevelClock>(); }
    // Sets the clock so that the next frame's count leaves exactly `frames` frames.
    void set_left(int frames) { g.gs().time_left = frames + 1; }
    // New running chickens since the last call, by kind.
    std::pair<int, int> new_chickens() {
        int lr = 0, rl = 0;
        g.world().each<RightwardChicken>([&](RightwardChicken& c) {
            if (seen_.insert(c.id()).second) ++lr;
        });
        g.world().each<LeftwardChicken>([&](LeftwardChicken& c) {
            if (seen_.insert(c.id()).second) ++rl;
        });
        return {lr, rl};
    }
    // The sound operations of the running chickens since the last call.
    std::vector<std::string> chicken_ops() {
        std::vector<std::string> out;
        for (const auto& op : g.hp.audio.take_ops()) {
            if (op.name == "chicken_run" || op.name == "lets_go" || op.name == "look_out")
                out.push_back(op.op + " " + op.name);
        }
        return out;
    }
    HeadlessGame g;
    std::set<InstanceId> seen_;
};

struct FirstFrame {
    int level;
    const char* text;
};

// What a failure message and the test list show of the case.
void PrintTo(const FirstFrame& c, std::ostream* os) {
    *os << "level " << c.level << ": " << c.text;
}

class PlayClockStart : public PlayClock, public ::testing::WithParamInterface<FirstFrame> {};

TEST_P(PlayClockStart, TheFirstFrameShowsOneSecondLessThanTheLevelTime) {
    start(GetParam().level);
    EXPECT_EQ(clock().time_string, GetParam().text);
    EXPECT_EQ(g.gs().time_left, level_table()[GetParam().level].clock_seconds * F - 1);
    EXPECT_EQ(g.gs().roll_speed, level_table()[GetParam().level].wave_speeds[0]);
    EXPECT_EQ(g.gs().wave, 0);
    // Three quarters across less 25, near the top; in this 853-wide view that would touch the
    // coin, so the clock stands just clear of it.
    const double W = g.gs().VIEW_WIDTH;
    EXPECT_DOUBLE_EQ(clock().x, hud_row(W).timer_x);
    EXPECT_NEAR(clock().x, W * 3 / 4 - 25, 12);
    EXPECT_LE(clock().x + 106 + 4, W - 120 - 18) << "clear of the coins' plate";
    EXPECT_DOUBLE_EQ(clock().y, 30);
}

INSTANTIATE_TEST_SUITE_P(PlayLevels, PlayClockStart,
                         ::testing::Values(FirstFrame{1, "1:59"}, FirstFrame{261, "0:59"},
                                           FirstFrame{300, "1:59"}),
                         [](const auto& info) {
                             return "level" + std::to_string(info.param.level);
                         });

TEST_F(PlayClock, MinutesAndSecondsHaveNoLeadingZeros) {
    start();
    const std::vector<std::pair<int, const char*>> cases = {
        {65 * F, "1:5"},   {65 * F + F - 1, "1:5"}, {9 * F, "0:9"},  {F - 1, "0:0"},
        {119 * F, "1:59"}, {123 * F, "2:3"},        {60 * F, "1:0"}, {10 * F + 30, "0:10"}};
    for (const auto& [left, text] : cases) {
        set_left(left);
        g.frame();
        EXPECT_EQ(clock().time_string, text) << left << " frames left";
        EXPECT_EQ(g.gs().time_left, left);
    }
}

struct WaveCase {
    int left_s;  // seconds left after the frame's count (plus `extra` frames)
    int extra;
    int wave_before;
    int wave_after;
};

void PrintTo(const WaveCase& c, std::ostream* os) {
    *os << c.left_s << " s + " << c.extra << " frames left, wave " << c.wave_before << " to "
        << c.wave_after;
}

class PlayClockWaves : public PlayClock, public ::testing::WithParamInterface<WaveCase> {};

// The waves change when the clock shows 1:30, 1:00 and 0:30; 0:59 to 0:31 set nothing.
TEST_P(PlayClockWaves, TheWaveFollowsTheClocksWindows) {
    const WaveCase c = GetParam();
    start(12);  // speeds 3, 2, 3, 2: a wave's speed tells it apart from its neighbours
    g.gs().wave = c.wave_before;
    g.gs().roll_speed = level_table()[12].wave_speeds[c.wave_before];
    set_left(c.left_s * F + c.extra);
    g.frame();
    EXPECT_EQ(g.gs().wave, c.wave_after);
    EXPECT_EQ(g.gs().roll_speed, level_table()[12].wave_speeds[c.wave_after]);
}

INSTANTIATE_TEST_SUITE_P(PlayWindows, PlayClockWaves,
                         ::testing::Values(WaveCase{91, 0, 0, 0}, WaveCase{90, F - 1, 0, 1},
                                           WaveCase{61, 0, 1, 1}, WaveCase{60, F - 1, 1, 2},
                                           WaveCase{60, 0, 1, 2}, WaveCase{59, F - 1, 2, 2},
                                           WaveCase{31, 0, 2, 2}, WaveCase{30, F - 1, 2, 3},
                                           WaveCase{0, 0, 2, 3}, WaveCase{33, 0, 3, 3},
                                           WaveCase{123, 0, 0, 0}, WaveCase{63, 0, 2, 1}),
                         [](const auto& info) {
                             return "left" + std::to_string(info.param.left_s) + "s" +
                                    std::to_string(info.param.extra) + "from" +
                                    std::to_string(info.param.wave_before);
                         });

TEST_F(PlayClock, EachWavesChickenRunsOncePerPlay) {
    start();
    new_chickens();  // the start chicken
    const auto run_to = [&](int left_s) {
        set_left(left_s * F + 2);
        g.frames(3);
    };
    run_to(90);
    EXPECT_EQ(g.gs().wave, 1);
    EXPECT_EQ(new_chickens(), std::make_pair(0, 1));  // from the right
    run_to(60);
    EXPECT_EQ(g.gs().wave, 2);
    EXPECT_EQ(new_chickens(), std::make_pair(1, 0));  // from the left
    // A time bonus from 0:58 to 1:03: back to wave 1 and its speed, no new chicken.
    set_left(58 * F + 30);
    g.frame();
    EXPECT_EQ(clock().time_string, "0:58");
    EXPECT_EQ(g.gs().wave, 2);
    g.gs().time_left += 5 * F;
    g.frame();
    EXPECT_EQ(clock().time_string, "1:3");
    EXPECT_EQ(g.gs().wave, 1);
    EXPECT_EQ(g.gs().roll_speed, level_table()[1].wave_speeds[1]);
    EXPECT_EQ(new_chickens(), std::make_pair(0, 0));
    run_to(60);
    EXPECT_EQ(g.gs().wave, 2);
    run_to(30);
    EXPECT_EQ(g.gs().wave, 3);
    EXPECT_EQ(new_chickens(), std::make_pair(0, 1));
    run_to(90);
    run_to(60);
    run_to(30);
    EXPECT_EQ(new_chickens(), std::make_pair(0, 0));
    // A new play has a new clock, whose chickens run again.
    start();
    new_chickens();
    run_to(90);
    EXPECT_EQ(new_chickens(), std::make_pair(0, 1));
}

TEST_F(PlayClock, Level261JumpsFromWaveZeroToWaveThreeUnlessABonusLiftsIt) {
    start(261);
    new_chickens();
    set_left(31 * F + 5);
    g.frames(10);
    EXPECT_EQ(g.gs().wave, 3);
    EXPECT_EQ(new_chickens(), std::make_pair(0, 1));
    // Lifted to 1:01: the wave-1 chicken, then the wave-2 one at 1:00, with their speeds.
    set_left(61 * F + 2);
    g.frames(3);
    EXPECT_EQ(g.gs().wave, 1);
    EXPECT_EQ(new_chickens(), std::make_pair(0, 1));
    g.frames(F);
    EXPECT_EQ(g.gs().wave, 2);
    EXPECT_EQ(g.gs().roll_speed, level_table()[261].wave_speeds[2]);
    EXPECT_EQ(new_chickens(), std::make_pair(1, 0));
}

TEST_F(PlayClock, TheTextBlinksRedAndBlackFromFifteenSecondsOn) {
    start();
    RecordingRenderer r;
    const auto drawn_colour = [&]() -> Colour {
        g.game->draw(r);
        const auto* t = r.find_text(clock().time_string);
        EXPECT_NE(t, nullptr);
        return t ? t->style.colour : 12345;
    };
    set_left(16 * F + 30);
    std::vector<std::pair<int, int>> changes;  // (seconds shown, blink after the change)
    int last = clock().blink;
    for (int i = 0; i < 8 * F; ++i) {
        g.frame();
        const Colour c = drawn_colour();
        EXPECT_EQ(c, clock().blink == 1 ? c_black : c_red);
        if (clock().seconds > 15) {
            EXPECT_EQ(clock().blink, 1) << clock().time_string;
        }
        if (clock().blink != last) changes.emplace_back(clock().seconds, clock().blink);
        last = clock().blink;
    }
    ASSERT_GE(changes.size(), 40u);
    EXPECT_EQ(changes.front(), std::make_pair(15, -1)) << "it starts with red at 0:15";
    // Every 10 frames from then on.
    EXPECT_LE(changes.size(), 8u * F / 10 + 1);
    // A bonus above 0:15 while red leaves it red.
    for (int i = 0; i < 20 && clock().blink != -1; ++i) g.frame();
    ASSERT_EQ(clock().blink, -1);
    g.gs().time_left += 10 * F;
    g.frames(30);
    EXPECT_EQ(clock().blink, -1);
    EXPECT_EQ(drawn_colour(), c_red);
}

TEST_F(PlayClock, TimeUpStopsTheLevelEveryFrameAndKeepsTheLastText) {
    start();
    set_left(2);
    g.frames(2);
    EXPECT_EQ(clock().time_string, "0:0");
    EXPECT_FALSE(g.gs().stopped);
    g.frame();
    EXPECT_EQ(g.gs().time_left, 0);
    EXPECT_EQ(clock().time_string, "0:0");
    EXPECT_TRUE(g.gs().stopped);
    // A continue that clears stop without time is stopped again at once.
    g.world().unfreeze_all();
    g.gs().stopped = false;
    g.frame();
    EXPECT_TRUE(g.gs().stopped);
    EXPECT_EQ(clock().time_string, "0:0");
    // A 15-second continue: 0:14 in its first frame, wave 3, no chicken, then stop again.
    g.world().unfreeze_all();
    new_chickens();
    g.gs().stopped = false;
    g.gs().time_left = 15 * F;
    g.frame();
    EXPECT_EQ(clock().time_string, "0:14");
    EXPECT_EQ(g.gs().wave, 3);
    EXPECT_FALSE(g.gs().stopped);
    for (int i = 0; i < 15 * F && !g.gs().stopped; ++i) {
        g.world().unfreeze_all();
        g.frame();
    }
    EXPECT_TRUE(g.gs().stopped);
    EXPECT_EQ(g.gs().time_left, 0);
    EXPECT_EQ(new_chickens().second, 0);
}

TEST_F(PlayClock, ChickensShoutWithSoundOnAndSilenceTheRunningSoundWhenGone) {
    for (int sound_off : {0, 1}) {
        g.gs().sound_off = sound_off;
        g.hp.audio.take_ops();
        start();
        g.frame();
        std::vector<std::string> ops;
        for (const auto& op : chicken_ops()) ops.push_back(op);
        // The start chicken's alarm fires in the first frame.
        if (sound_off) {
            EXPECT_EQ(ops, std::vector<std::string>{});
        } else {
            EXPECT_EQ(ops, (std::vector<std::string>{"loop chicken_run", "play lets_go"}));
        }
        // A wave chicken shouts "look out" and runs right to left, in front of the play.
        set_left(90 * F + 1);
        g.frames(2);
        auto* wave = g.world().first<LeftwardChicken>();
        ASSERT_NE(wave, nullptr);
        EXPECT_EQ(wave->depth, -11);
        EXPECT_FALSE(wave->at_level_start);
        ops = chicken_ops();
        if (sound_off) {
            EXPECT_EQ(ops, std::vector<std::string>{});
        } else {
            EXPECT_EQ(ops, (std::vector<std::string>{"loop chicken_run", "play look_out"}));
        }
        // 10 pixels a frame; gone at x 10 or less, stopping the running sound.
        const double x = wave->x;
        g.frame();
        EXPECT_DOUBLE_EQ(wave->x, x - 10);
        int stops = 0;
        const InstanceId id = wave->id();
        for (int i = 0; i < 200 && g.world().find_any(id); ++i) {
            g.frame();
            for (const auto& op : chicken_ops()) stops += op == "stop chicken_run";
        }
        EXPECT_EQ(g.world().find_any(id), nullptr);
        EXPECT_GE(stops, 1);
    }
}

}  // namespace
}  // namespace eggfall
