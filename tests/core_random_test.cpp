// The gameplay generator: a seed fixes the whole sequence, and draws are uniform.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/random.hpp"

namespace eggfall {
namespace {

// The chi-square value that a fair source exceeds with a chance of about one in a million,
// by the Wilson-Hilferty approximation (good to a few percent in the upper tail for df >= 2).
double chi_square_one_in_a_million(int df) {
    const double z = 4.7534;  // the normal deviate exceeded with chance 1e-6
    const double k = df;
    const double t = 1 - 2 / (9 * k) + z * std::sqrt(2 / (9 * k));
    return k * t * t * t;
}

double chi_square(const std::vector<long>& counts, const std::vector<double>& expected) {
    double sum = 0;
    for (size_t i = 0; i < counts.size(); ++i) {
        const double d = counts[i] - expected[i];
        sum += d * d / expected[i];
    }
    return sum;
}

TEST(CoreRandom, SameSeedGivesTheSameSequenceAndReseedingStartsItAgain) {
    Random a(12345), b(12345), c(12346);
    std::vector<std::uint64_t> first;
    bool differs_from_other_seed = false;
    for (int i = 0; i < 1000; ++i) {
        const std::uint64_t v = a.next();
        first.push_back(v);
        EXPECT_EQ(v, b.next());
        differs_from_other_seed |= v != c.next();
    }
    EXPECT_TRUE(differs_from_other_seed);
    a.reseed(12345);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(a.next(), first[i]) << "at draw " << i;
    // The derived draws follow the seed too.
    Random d(99), e(99);
    for (int i = 0; i < 500; ++i) {
        ASSERT_EQ(d.below(37), e.below(37));
        ASSERT_EQ(d.unit(), e.unit());
    }
}

TEST(CoreRandom, BelowStaysInRangeAndIsUniform) {
    for (int n : {3, 4, 7, 10, 52, 1000}) {
        for (std::uint64_t seed : {1ull, 2024ull, 0xDEADBEEFull}) {
            SCOPED_TRACE(::testing::Message() << "below(" << n << ") seed " << seed);
            Random r(seed);
            const long draws = 200L * n;
            std::vector<long> counts(n, 0);
            for (long i = 0; i < draws; ++i) {
                const int v = r.below(n);
                ASSERT_GE(v, 0);
                ASSERT_LT(v, n);
                ++counts[v];
            }
            const std::vector<double> expected(n, static_cast<double>(draws) / n);
            EXPECT_LT(chi_square(counts, expected), chi_square_one_in_a_million(n - 1));
        }
    }
}

TEST(CoreRandom, BelowOfOneOrLessIsAlwaysZero) {
    Random r(5);
    for (int n : {1, 0, -3}) EXPECT_EQ(r.below(n), 0) << n;
}

TEST(CoreRandom, UnitStaysInTheHalfOpenInterval) {
    Random r(77);
    double lo = 1, hi = 0, sum = 0;
    const int draws = 100000;
    for (int i = 0; i < draws; ++i) {
        const double u = r.unit();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        lo = std::min(lo, u);
        hi = std::max(hi, u);
        sum += u;
    }
    EXPECT_LT(lo, 0.001);
    EXPECT_GT(hi, 0.999);
    // Mean of a uniform draw: 1/2 with standard error sqrt(1/12/draws) ~ 0.0009.
    EXPECT_NEAR(sum / draws, 0.5, 5 * 0.0009);
}

TEST(CoreRandom, ChooseTakesEveryListedValueAndListingTwiceDoublesTheChance) {
    Random r(31);
    // Every value of a list comes up; the weights follow how often it is listed.
    std::vector<long> counts(3, 0);
    const long draws = 60000;
    for (long i = 0; i < draws; ++i) {
        const int v = r.choose({0, 1, 1, 2});
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 2);
        ++counts[v];
    }
    EXPECT_LT(chi_square(counts, {draws / 4.0, draws / 2.0, draws / 4.0}),
              chi_square_one_in_a_million(2));

    const std::vector<const char*> names{"left", "right", "up", "down"};
    std::set<std::string> seen;
    for (int i = 0; i < 400; ++i) seen.insert(r.choose(names));
    EXPECT_EQ(seen.size(), names.size());
    EXPECT_EQ(r.choose({42}), 42);
}

}  // namespace
}  // namespace eggfall
