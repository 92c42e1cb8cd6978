/*
 * Pins down the seeded random source: exact output, replay, integer bounds and the spread of its
 * values. The generator is reached through static calls, so its state carries over from one test
 * to the next. Tests whose result depends on the drawn numbers therefore seed first with a fixed
 * value, which also makes the statistical checks repeatable.
 */
#include "engine/core/random.h"

#include <climits>
#include <map>

#include <gtest/gtest.h>

#include "support/case_name.h"

namespace Engine {
namespace {

TEST(RandomTest, UsesTheStandardMersenneTwisterWithPlainReduction) {
    // The standard fixes the 10000th output of a default-seeded mt19937_64. A
    // power-of-two span takes exactly one draw and keeps its low bits, so this
    // pins the generator and the reduction on every platform.
    Random::Seed(5489);
    for (int i = 0; i < 9999; ++i) Random::Range(0, 2);
    EXPECT_EQ(Random::Range(0, 1 << 30), static_cast<int>(9981545732273789042ull & ((1u << 30) - 1)));
}

TEST(RandomTest, SameSeedReplaysTheSameSequence) {
    auto draw = [](uint64_t seed) {
        Random::Seed(seed);
        std::vector<int> values;
        for (int i = 0; i < 50; ++i) values.push_back(Random::Range(-1000, 1000));
        // One Value() draw, scaled to an integer below about a million, joins the list so that
        // replay covers both kinds of draw.
        values.push_back(static_cast<int>(Random::Value() * 1e6f));
        return values;
    };
    EXPECT_EQ(draw(7), draw(7));
    EXPECT_NE(draw(7), draw(8));
}

struct Bounds {
    const char* name;
    int min;
    int max;
};

class RandomRangeTest : public testing::TestWithParam<Bounds> {};

TEST_P(RandomRangeTest, StaysInTheHalfOpenRange) {
    const int min = GetParam().min;
    const int max = GetParam().max;
    Random::Seed(42);
    for (int i = 0; i < 10000; ++i) {
        const int value = Random::Range(min, max);
        ASSERT_GE(value, min);
        ASSERT_LT(value, max);
    }
}

// WholeInt spans 2^32 - 1 and MinusOneToTop 2^31, neither of which fits in an int, so max - min
// must not be computed in int.
INSTANTIATE_TEST_SUITE_P(Spans, RandomRangeTest,
                         testing::Values(Bounds{"OneValue", 0, 1}, Bounds{"AroundZero", -3, 3},
                                         Bounds{"TopOfInt", INT_MAX - 1, INT_MAX},
                                         Bounds{"BottomOfInt", INT_MIN, INT_MIN + 2},
                                         Bounds{"WholeInt", INT_MIN, INT_MAX}, Bounds{"MinusOneToTop", -1, INT_MAX}),
                         CaseName());

TEST(RandomTest, EmptyRangeGivesItsMinimum) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(7, 2), 7);
    EXPECT_EQ(Random::Range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(RandomTest, EveryValueOfASmallRangeIsEquallyLikely) {
    // A fixed seed makes this deterministic; the bound is the 0.1% point of chi-square with 5 degrees.
    Random::Seed(1);
    constexpr int Draws = 60000;
    std::map<int, int> counts;
    for (int i = 0; i < Draws; ++i) ++counts[Random::Range(0, 6)];
    // A value that never came up has no map entry, so its large term would be missing from the sum
    // below.
    ASSERT_EQ(counts.size(), 6u);
    double chiSquare = 0;
    for (const auto& [value, count] : counts) {
        const double expected = Draws / 6.0;
        // A count of 10100 against the expected 10000 adds 100 * 100 / 10000 = 1.
        chiSquare += (count - expected) * (count - expected) / expected;
    }
    EXPECT_LT(chiSquare, 20.5);
}

TEST(RandomTest, ValueFillsTheUnitIntervalWithoutReachingOne) {
    Random::Seed(3);
    float low = 1.0f;
    float high = 0.0f;
    double sum = 0;
    constexpr int Draws = 100000;
    for (int i = 0; i < Draws; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        low = std::min(low, v);
        high = std::max(high, v);
        sum += v;
    }
    // About 100 of the 100000 draws should fall below 0.001, and as many above 0.999.
    EXPECT_LT(low, 0.001f);
    EXPECT_GT(high, 0.999f);
    EXPECT_NEAR(sum / Draws, 0.5, 0.01);
}

}  // namespace
}  // namespace Engine
