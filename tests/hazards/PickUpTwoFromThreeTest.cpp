/*
 * Draws pairs from PickUpTwoFromThree under fixed seeds and checks that the two positions differ,
 * lie between 0 and 2 and come out evenly, and what the caller's list holds afterwards.
 */
#include "game/hazards/PickUpTwoFromThree.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace updraft {
namespace {

TEST(PickUpTwoFromThreeTest, GivesEveryOrderedPairOfDifferentPositionsAboutEquallyOften) {
    Random::seed(7);
    std::vector<int> list;
    std::map<std::pair<int, int>, int> counts;
    constexpr int kDraws = 6000;
    for (int i = 0; i < kDraws; ++i) {
        const TwoPositions p = PickUpTwoFromThree(list);
        ASSERT_NE(p.num1, p.num2);
        ASSERT_GE(p.num1, 0);
        ASSERT_LE(p.num1, 2);
        ASSERT_GE(p.num2, 0);
        ASSERT_LE(p.num2, 2);
        ++counts[{p.num1, p.num2}];
    }
    // Three choices for the first and two for the second make 3 * 2 = 6 pairs, so 6000 draws give
    // about 1000 each; the bounds below allow 150 either way.
    ASSERT_EQ(counts.size(), 6u);
    for (const auto& [pair, n] : counts) {
        EXPECT_GT(n, 850) << pair.first << "," << pair.second;
        EXPECT_LT(n, 1150) << pair.first << "," << pair.second;
    }
}

TEST(PickUpTwoFromThreeTest, StartsFromAFreshListAndLeavesTheTwoOthersThanTheFirst) {
    Random::seed(3);
    // Appending to these old entries instead of replacing them would leave more than two.
    std::vector<int> list{9, 9, 9, 9};
    const TwoPositions p = PickUpTwoFromThree(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_NE(list[0], p.num1);
    EXPECT_NE(list[1], p.num1);
    EXPECT_TRUE(list[0] == p.num2 || list[1] == p.num2);
}

} // namespace
} // namespace updraft
