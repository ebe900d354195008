#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "autoplay/headway_watch.h"

namespace {

constexpr std::int64_t kPatience = 10;

HeadwayWatch::Sample At(float distance, std::uint32_t goal = 1) {
    HeadwayWatch::Sample s;
    s.enemies = 3;
    s.props = 2;
    s.goal = {goal, 1};
    s.goalDistance = distance;
    return s;
}

// Feeds `first`, then `frames` copies of `then`; the frames after the first at which the watch fired.
std::vector<int> Fired(HeadwayWatch& watch, const HeadwayWatch::Sample& first, const HeadwayWatch::Sample& then,
                       int frames) {
    std::vector<int> fired;
    if (watch.Update(first)) fired.push_back(0);
    for (int i = 1; i <= frames; ++i)
        if (watch.Update(then)) fired.push_back(i);
    return fired;
}

}  // namespace

TEST(HeadwayWatch, StandingStillFiresOncePerPatience) {
    HeadwayWatch watch(kPatience);
    EXPECT_EQ(Fired(watch, At(5.0f), At(5.0f), 25), (std::vector<int>{9, 19}));
}

// Each kind of headway, made on the frame after the first, holds the watch off for a full patience again.
TEST(HeadwayWatch, HeadwayPutsItOff) {
    struct Case {
        std::string what;
        HeadwayWatch::Sample then;
    };
    HeadwayWatch::Sample enemyDown = At(5.0f), propBroken = At(5.0f), thrown = At(5.0f);
    enemyDown.enemies = 2;
    propBroken.props = 1;
    thrown.dartOut = true;
    const Case cases[] = {
        {"an enemy down", enemyDown},
        {"a prop broken", propBroken},
        {"a dart thrown", thrown},
        {"ground gained toward the goal", At(5.0f - HeadwayWatch::kGain - 0.1f)},
    };
    for (const Case& c : cases) {
        HeadwayWatch watch(kPatience);
        // Headway on frame 1 only (the same sample again is none): the first firing comes a patience later.
        watch.Update(At(5.0f));
        EXPECT_FALSE(watch.Update(c.then)) << c.what;
        int firstFired = 0;
        for (int i = 2; i <= 30 && !firstFired; ++i)
            if (watch.Update(c.then)) firstFired = i;
        EXPECT_EQ(firstFired, 1 + kPatience) << c.what;
    }
}

TEST(HeadwayWatch, WhatIsNoHeadway) {
    struct Case {
        std::string what;
        HeadwayWatch::Sample then;
    };
    HeadwayWatch::Sample moreEnemies = At(5.0f);
    moreEnemies.enemies = 4;  // one more appeared
    const Case cases[] = {
        {"less than the gain", At(5.0f - HeadwayWatch::kGain * 0.5f)},
        {"going farther", At(9.0f)},
        {"another goal, nearer", At(1.0f, 2)},
        {"more enemies", moreEnemies},
    };
    for (const Case& c : cases) {
        HeadwayWatch watch(kPatience);
        EXPECT_EQ(Fired(watch, At(5.0f), c.then, 12), std::vector<int>{9}) << c.what;
    }
}

// Switching back and forth between two goals gains nothing, however near each one is.
TEST(HeadwayWatch, GoalsTakenInTurnAreNoHeadway) {
    HeadwayWatch watch(kPatience);
    int fired = 0;
    for (int i = 0; i < 20; ++i)
        if (watch.Update(i % 2 ? At(2.0f, 1) : At(8.0f, 2))) ++fired;
    EXPECT_EQ(fired, 2);
}

// A dart held in flight is one throw: only the frame it leaves the hand counts.
TEST(HeadwayWatch, ADartInFlightCountsOnce) {
    HeadwayWatch watch(kPatience);
    HeadwayWatch::Sample flying = At(5.0f);
    flying.dartOut = true;
    EXPECT_EQ(Fired(watch, At(5.0f), flying, 12), std::vector<int>{11});
}

TEST(HeadwayWatch, ResetStartsAfresh) {
    HeadwayWatch watch(kPatience);
    for (int i = 0; i < kPatience - 1; ++i) EXPECT_FALSE(watch.Update(At(5.0f)));
    watch.Reset();
    // The first sample after a reset is a start, not a drop from the last level's counts.
    HeadwayWatch::Sample fewer = At(5.0f);
    fewer.enemies = 0;
    EXPECT_EQ(Fired(watch, fewer, fewer, 12), std::vector<int>{9});
}
