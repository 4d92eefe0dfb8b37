// The frame clock on a fake counter: 60 steps a second whatever the refresh rate, real time
// kept whenever 20 or more frames a second are drawn (late frames included), slow motion only
// below that, and stalls dropped rather than replayed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/frame_clock.hpp"

namespace eggfall {
namespace {

constexpr std::uint64_t kMicro = 1'000'000;  // the page's counter: microseconds

struct Played {
    long steps = 0;
    int most = 0;
    double seconds = 0;
};

// Plays frames whose lengths (in microseconds) come from `next` until `seconds` have passed.
Played play(const std::function<std::uint64_t(int)>& next, double seconds) {
    FrameClock clock(kMicro);
    std::uint64_t now = 5 * kMicro;
    clock.reset(now);
    Played run;
    const std::uint64_t end = now + static_cast<std::uint64_t>(seconds * kMicro);
    for (int frame = 0; now < end; ++frame) {
        now += next(frame);
        const int n = clock.advance(now);
        run.steps += n;
        run.most = std::max(run.most, n);
    }
    run.seconds = static_cast<double>(now - 5 * kMicro) / kMicro;
    return run;
}

TEST(FrameClock, SixtyStepsASecondWhateverTheRefreshRate) {
    const std::uint64_t tps = 1'000'000'000;
    for (const int hz : {30, 60, 62, 90, 120, 144, 240}) {
        SCOPED_TRACE(hz);
        FrameClock clock(tps);
        clock.reset(0);
        long steps = 0;
        int most = 0;
        for (int frame = 1; frame <= hz * 10; ++frame) {
            const int n = clock.advance(static_cast<std::uint64_t>(frame) * tps / hz);
            steps += n;
            most = std::max(most, n);
        }
        EXPECT_NEAR(steps, 600, 1);
        EXPECT_LE(most, (60 + hz - 1) / hz + 1);
    }
}

// Frame patterns that average 20 frames a second or more, late frames among them: 30 s of
// them are 1800 steps, give or take what the last frames still owe.
TEST(FrameClock, RealTimeWheneverTwentyFramesASecondAreDrawn) {
    std::uint32_t seed = 12345;
    auto uniform = [&seed](std::uint64_t lo, std::uint64_t hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (seed >> 8) % (hi - lo + 1);
    };
    struct Pattern {
        std::string name;
        std::function<std::uint64_t(int)> next;
    };
    const std::vector<Pattern> patterns = {
        {"steady 20 a second", [](int) { return kMicro / 20; }},
        {"steady 24 a second", [](int) { return kMicro / 24; }},
        {"steady 30 a second", [](int) { return kMicro / 30; }},
        {"20 and 80 ms in turn", [](int f) { return f % 2 ? 80'000ull : 20'000ull; }},
        {"30 to 70 ms at random", [&](int) { return uniform(30'000, 70'000); }},
        {"40 ms with a 210 ms frame every 25",
         [](int f) { return f % 25 == 24 ? 210'000ull : 40'000ull; }},
        {"a throttled phone: 45 to 55 ms", [&](int) { return uniform(45'000, 55'000); }},
    };
    for (const Pattern& p : patterns) {
        SCOPED_TRACE(p.name);
        const Played run = play(p.next, 30);
        ASSERT_GE(run.seconds * 20, 30 * 20 - 1) << "the pattern is slower than 20 a second";
        const double owed = run.seconds * FrameClock::kStepsPerSecond;
        EXPECT_LE(run.steps, owed + 1);
        EXPECT_GE(run.steps, owed - FrameClock::kMaxCatchUp);
        EXPECT_LE(run.most, FrameClock::kMaxCatchUp);
    }
}

// Below 15 frames a second even the cap cannot keep up: play slows down, never runs more
// than the cap in one frame, and owes no more than the carry limit.
TEST(FrameClock, SlowerScreensPlayInSlowMotionWithinTheCap) {
    for (const int fps : {6, 10, 12}) {
        SCOPED_TRACE(fps);
        const Played run = play([fps](int) { return kMicro / fps; }, 10);
        EXPECT_EQ(run.most, FrameClock::kMaxCatchUp);
        EXPECT_NEAR(run.steps, FrameClock::kMaxCatchUp * fps * 10, FrameClock::kMaxCatchUp);
    }
}

TEST(FrameClock, AStallIsNotReplayed) {
    FrameClock clock(600);  // ten ticks a step
    clock.reset(1000);
    EXPECT_EQ(clock.advance(1005), 0);
    EXPECT_EQ(clock.advance(1010), 1);
    EXPECT_EQ(clock.advance(1040), 3);
    // A three-second stall: the cap in each frame until the carried steps are paid, then the
    // normal pace again; of the 180 steps the stall owed, at most the cap and the carry run.
    std::uint64_t now = 1040 + 1800;
    int extra = clock.advance(now);
    EXPECT_EQ(extra, FrameClock::kMaxCatchUp);
    for (int frame = 0; frame < 20; ++frame) {
        now += 10;
        extra += clock.advance(now) - 1;
    }
    EXPECT_EQ(extra, FrameClock::kMaxCatchUp + FrameClock::kMaxOwed);
    now += 10;
    EXPECT_EQ(clock.advance(now), 1);
    // After a reset (back from the background) nothing is owed.
    clock.reset(50000);
    EXPECT_EQ(clock.advance(50009), 0);
    EXPECT_EQ(clock.advance(50010), 1);
    // A counter that goes backwards restarts the measure instead of owing years.
    EXPECT_EQ(clock.advance(10), 0);
    EXPECT_EQ(clock.advance(20), 1);
}

}  // namespace
}  // namespace eggfall
