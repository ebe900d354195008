/*
 * Draws from generators with fixed seeds and checks that equal seeds give equal sequences and that
 * integer draws reach each value in their range.
 */
#include <gtest/gtest.h>

#include "platform/core/random.h"

TEST(Random, SameSeedSameSequenceAndRangesHold) {
    engine::Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const float fa = a.Range(-2.0f, 3.0f);
        EXPECT_EQ(fa, b.Range(-2.0f, 3.0f));
        differs |= fa != c.Range(-2.0f, 3.0f);
        EXPECT_GE(fa, -2.0f);
        EXPECT_LE(fa, 3.0f);
        const int ia = a.Range(3, 7);
        EXPECT_EQ(ia, b.Range(3, 7));
        // Dropped, but drawn so that c makes as many draws as a and b and differs only by its
        // seed.
        c.Range(3, 7);
        EXPECT_GE(ia, 3);
        EXPECT_LT(ia, 7) << "the upper bound of an integer range is excluded";
    }
    EXPECT_TRUE(differs);
    // An empty or reversed integer range gives back its first argument.
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(5, 2), 5);
}

TEST(Random, IntegerRangeReachesEveryValue) {
    engine::Random r(7);
    int seen[4] = {};
    for (int i = 0; i < 400; ++i) ++seen[r.Range(0, 4)];
    for (int count : seen) EXPECT_GT(count, 50);
}
