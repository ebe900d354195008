#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "main/frame_stats.h"

namespace {

struct Figures {
    unsigned long long frames = 0;
    double median = 0, p99 = 0, max = 0;
};

Figures Read(const FrameStats& stats) {
    Figures f;
    const std::string text = stats.Summary();
    EXPECT_EQ(std::sscanf(text.c_str(), "frames %llu, median %lf ms, p99 %lf ms, max %lf ms", &f.frames, &f.median,
                          &f.p99, &f.max),
              4)
        << text;
    return f;
}

TEST(FrameStats, NearestRankPercentilesWithinATenthOfAPercentAndTheExactMaximum) {
    FrameStats stats;
    for (int ms = 100; ms >= 1; --ms) stats.Add(ms / 1000.0);  // 1 to 100 ms, in any order
    const Figures f = Read(stats);
    EXPECT_EQ(f.frames, 100u);
    EXPECT_NEAR(f.median, 50.0, 0.05);
    EXPECT_NEAR(f.p99, 99.0, 0.1);
    EXPECT_DOUBLE_EQ(f.max, 100.0);
}

TEST(FrameStats, ExtremesAndAnEmptyRun) {
    const Figures empty = Read(FrameStats());
    EXPECT_EQ(empty.frames, 0u);
    EXPECT_EQ(empty.max, 0.0);

    // A frame past the largest bucket still counts, and sets the maximum; zero or negative readings count as
    // the smallest time.
    FrameStats stats;
    stats.Add(0.0);
    stats.Add(-1.0);
    stats.Add(500.0);
    const Figures f = Read(stats);
    EXPECT_EQ(f.frames, 3u);
    EXPECT_LT(f.median, 0.01);
    EXPECT_DOUBLE_EQ(f.max, 500000.0);
    EXPECT_GE(f.p99, 100000.0 * 0.999);
}

// A long run keeps counting in the same memory (the stats once kept every frame's time); its figures stay those
// of its frames.
TEST(FrameStats, AMillionFramesKeepTheirFigures) {
    FrameStats stats;
    for (int i = 0; i < 1'000'000; ++i) stats.Add(i % 50 == 49 ? 0.040 : 0.002);  // 2% of the frames slow
    const Figures f = Read(stats);
    EXPECT_EQ(f.frames, 1'000'000u);
    EXPECT_NEAR(f.median, 2.0, 0.002);
    EXPECT_NEAR(f.p99, 40.0, 0.04);
    EXPECT_DOUBLE_EQ(f.max, 40.0);
}

}  // namespace
