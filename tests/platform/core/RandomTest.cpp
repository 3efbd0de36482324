/*
 * Samples the random helpers for their ranges, for repeatability after seeding, and for the form
 * and uniqueness of GUID text.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "platform/core/Random.h"

TEST(RandomTest, RangesAndSeed) {
    Random::InitState(7);
    bool sawMin = false;
    for (int i = 0; i < 20000; ++i) {
        // The int form excludes its upper bound, giving 2, 3 or 4, while the float form may reach
        // 1.
        int v = Random::Range(2, 5);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 5);
        sawMin |= v == 2;
        float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        ASSERT_LE(glm::length(Random::insideUnitCircle()), 1.0f + 1e-6f);
    }
    EXPECT_TRUE(sawMin);
    // An empty range gives back its lower bound.
    EXPECT_EQ(Random::Range(3, 3), 3);
    Random::InitState(7);
    float first = Random::value();
    Random::InitState(7);
    EXPECT_EQ(Random::value(), first);
}

TEST(RandomTest, GuidTextIsVersionFour) {
    // The fixed 4 is the version digit; 8, 9, a or b marks the variant.
    std::regex shape("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        std::string g = NewGuidText();
        EXPECT_TRUE(std::regex_match(g, shape)) << g;
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), 100u);
}
