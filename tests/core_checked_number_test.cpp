// Numbers from outside reach integers only when they fit: the conversion of a double that
// does not is undefined.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/checked_number.hpp"
#include "core/view_fit.hpp"
#include "tests/test_support.hpp"

namespace eggfall {
namespace {

// Feeds boundary and extreme doubles through two ways of reaching an integer, then through two
// users of such numbers. whole_number refuses what does not fit by giving an empty optional, while
// clamped_integer gives a result for every input tried. The later tests set a running instance's
// image_index and ask for its frame, and pass display sizes to compute_view_size. Most tests walk
// a table or list, with a trace naming the failing input.
TEST(CoreCheckedNumber, OnlyWholeNumbersInRangeConvert) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double v;
        bool as_int, as_int64, as_id;  // whole_number<int / long long / uint64_t> succeeds
    };
    // The rows straddle each type's limits. Doubles just below 2^63 lie 1024 apart, so 2^63 - 1024
    // is the last that fits a long long, and 2^63 itself fits only the unsigned type.
    const Case cases[] = {
        {0, true, true, true},
        {-1, true, true, false},
        {2147483647, true, true, true},
        {2147483648.0, false, true, true},
        {-2147483648.0, true, true, false},
        {-2147483649.0, false, true, false},
        {9223372036854774784.0, false, true, true},     // the largest double below 2^63
        {9223372036854775808.0, false, false, true},    // 2^63
        {18446744073709551616.0, false, false, false},  // 2^64
        {1e19, false, false, true},
        {1e300, false, false, false},
        {-1e300, false, false, false},
        {1.5, false, false, false},
        {inf, false, false, false},
        {-inf, false, false, false},
        {nan, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(whole_number<int>(c.v).has_value(), c.as_int);
        EXPECT_EQ(whole_number<long long>(c.v).has_value(), c.as_int64);
        EXPECT_EQ(whole_number<std::uint64_t>(c.v).has_value(), c.as_id);
    }
    // Success alone would not show the value survived, so the extremes are compared too; 1e19 is
    // exactly representable as a double.
    EXPECT_EQ(*whole_number<int>(-2147483648.0), std::numeric_limits<int>::min());
    EXPECT_EQ(*whole_number<std::uint64_t>(1e19), 10000000000000000000ull);
}

TEST(CoreCheckedNumber, ClampedIntegersSaturate) {
    EXPECT_EQ(clamped_integer<int>(1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(clamped_integer<int>(-1e300), std::numeric_limits<int>::min());
    // NaN has no nearest limit and becomes 0.
    EXPECT_EQ(clamped_integer<int>(std::nan("")), 0);
    EXPECT_EQ(clamped_integer<int>(-2.9), -2);
    // The fraction is dropped toward zero, so 2147483647.9 still lands on the maximum, as -2.9
    // gives -2.
    EXPECT_EQ(clamped_integer<int>(2147483647.9), 2147483647);
    EXPECT_EQ(clamped_integer<std::uint64_t>(-5), 0u);
}

// A picture index far outside any int still names one of the picture's frames.
TEST(CoreCheckedNumber, AFrameIndexOfAnySizeNamesAFrame) {
    testing::HeadlessGame g;
    g.open("play");
    g.frames(2);
    Instance* inst = nullptr;
    // With no break, the last match wins. More than one frame is needed for the wrap check below
    // to expect 1.
    for (Instance* i : g.world().all())
        if (i->sprite && i->sprite->frames > 1) inst = i;
    ASSERT_NE(inst, nullptr);
    const int frames = inst->sprite->frames;
    for (double index : {1e300, -1e300, 3e9, -3e9, 1e19, -0.5, std::nan(""), HUGE_VAL}) {
        SCOPED_TRACE(index);
        inst->image_index = index;
        EXPECT_GE(inst->frame(), 0);
        EXPECT_LT(inst->frame(), frames);
    }
    // One past a full cycle wraps: with 4 frames, index 5 shows frame 1.
    inst->image_index = frames + 1;
    EXPECT_EQ(inst->frame(), 1);
}

// Displays of any shape give a view no larger than the game lays out.
TEST(CoreCheckedNumber, ExtremeDisplaysGiveABoundedView) {
    struct Case {
        double w, h, view_w, view_h;
    };
    // The expected sides never differ by more than 4 to 1: 100000x100 narrows to 400x100, while
    // 4000x1000 is already 4 to 1 and only shrinks, to 1920x480.
    const Case cases[] = {
        {1e300, 1, 4, 1},         {1, 1e300, 160, 640},    {1e9, 1, 4, 1},
        {1e300, 1e300, 640, 640}, {100000, 100, 400, 100}, {4000, 1000, 1920, 480},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const ViewSize v = compute_view_size(c.w, c.h);
        EXPECT_DOUBLE_EQ(v.width, c.view_w);
        EXPECT_DOUBLE_EQ(v.height, c.view_h);
        EXPECT_EQ(v.camera_width, static_cast<int>(std::floor(c.view_w)));
        EXPECT_LE(v.width, kMaxViewSide);
    }
}

}  // namespace
}  // namespace eggfall
