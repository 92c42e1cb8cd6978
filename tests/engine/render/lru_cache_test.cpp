#include "engine/render/lru_cache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

TEST(LruCache, EvictsTheLeastRecentlyUsedPastTheBudgetAndReleasesThem) {
    std::vector<int> released;
    LruCache<std::string, int> cache(3, 100, [&](int& v) { released.push_back(v); });
    cache.Insert("a", 1, 10);
    cache.Insert("b", 2, 10);
    cache.Insert("c", 3, 10);
    ASSERT_NE(cache.Find("a"), nullptr);  // "b" is now the oldest
    cache.Insert("d", 4, 10);             // over the entry limit
    EXPECT_EQ(cache.Find("b"), nullptr);
    EXPECT_EQ(released, std::vector<int>{2});
    cache.Insert("big", 5, 75);  // over the cost budget: the oldest go until it fits
    EXPECT_EQ(cache.Cost(), 95u);
    EXPECT_EQ(released, (std::vector<int>{2, 3}));
    EXPECT_EQ(*cache.Find("a"), 1);
    EXPECT_EQ(*cache.Find("d"), 4);
}

TEST(LruCache, KeepsTheNewestEvenWhenItAloneIsOverBudgetAndReplacesByKey) {
    std::vector<int> released;
    LruCache<int, int> cache(8, 10, [&](int& v) { released.push_back(v); });
    cache.Insert(1, 10, 4);
    cache.Insert(1, 11, 4);  // same key: the old value is released
    EXPECT_EQ(released, std::vector<int>{10});
    cache.Insert(2, 20, 50);
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_EQ(*cache.Find(2), 20);
    cache.Clear();
    EXPECT_EQ(released, (std::vector<int>{10, 11, 20}));
    EXPECT_EQ(cache.Cost(), 0u);
}

}  // namespace
}  // namespace Engine
