/*
 * Checks the component that keeps a path agent's destination in line with a target's transform.
 * Every chase starts with an agent at the origin and a target 8 units away; the tests then move,
 * clear or destroy the target, or disable the setter, step the world and read the agent's
 * destination. A new plan is made only after enough target movement, and ending the chase leaves
 * the last plan in force.
 */
#include <gtest/gtest.h>

#include <functional>

#include "nav_level.h"
#include "platform/core/debug.h"
#include "platform/nav/destination_setter.h"

namespace {

using engine::DestinationSetter;
using engine::GameObject;
using engine::PathAgent;
using engine::Vector3;
using nav_testing::Flat;
using nav_testing::NavLevel;

// An agent with a destination setter at the origin of an open floor, and a target object.
struct Chase {
    Chase() {
        nav.Floor(40);
        // EXPECT is used because the ASSERT macros return from the function and cannot be used in
        // a constructor.
        EXPECT_TRUE(nav.finder.Scan());
        agent = &nav.Agent({0, 0, 0});
        setter = &agent->gameObject().AddComponent<DestinationSetter>();
        target = &nav.Object({8, 0, 0}, "Player");
    }
    NavLevel nav;
    PathAgent* agent;
    DestinationSetter* setter;
    GameObject* target;
};

TEST(DestinationSetter, TheAgentFollowsAMovingTarget) {
    Chase chase;
    chase.setter->SetTarget(chase.target->transform());
    // The target covers 480 * 1.5 / 60 = 12 units along z, which stays on the floor reaching 20
    // units from the centre.
    for (int frame = 0; frame < 480; ++frame) {
        Vector3 p = chase.target->transform().position();
        chase.target->transform().SetPosition(p + Vector3{0, 0, 1.5f / 60});
        chase.nav.world.Step();
        // The destination may lag the target, but after each step by no more than the repath
        // distance; the small extra is for rounding.
        ASSERT_LE(Flat(chase.agent->destination(), chase.target->transform().position()),
                  chase.setter->repathDistance() + 1e-4f);
    }
    EXPECT_LT(Flat(chase.agent->transform().position(), chase.target->transform().position()), 1.0f);
}

TEST(DestinationSetter, PlansAgainOnlyOnceTheTargetHasMovedMoreThanTheRepathDistance) {
    Chase chase;
    chase.setter->SetTarget(chase.target->transform());
    EXPECT_EQ(chase.agent->destination(), Vector3(8, 0, 0));  // planned at once

    chase.target->transform().SetPosition({8, 0, 0.2f});
    chase.nav.world.Step();
    EXPECT_EQ(chase.agent->destination(), Vector3(8, 0, 0));

    // This is only 0.2 beyond the previous move, which was too small to trigger a plan. Planning
    // now shows that movement is measured from the last planned destination, 0.4 away, and not
    // from frame to frame.
    chase.target->transform().SetPosition({8, 0, 0.4f});
    chase.nav.world.Step();
    EXPECT_EQ(chase.agent->destination(), Vector3(8, 0, 0.4f));
}

struct StopCase {
    const char* name;
    std::function<void(Chase&)> stop;
};

class StopsPlanning : public testing::TestWithParam<StopCase> {};

TEST_P(StopsPlanning, TheAgentKeepsItsLastDestination) {
    Chase chase;
    chase.setter->SetTarget(chase.target->transform());
    chase.nav.world.Step();
    GetParam().stop(chase);
    // Null once the target has been cleared or destroyed. With the setter merely disabled it is
    // still there, and moving it far off proves that the change is ignored.
    if (auto* target = chase.setter->target().Get()) target->SetPosition({-8, 0, 5});
    chase.nav.world.StepSeconds(1.0);

    EXPECT_EQ(chase.agent->destination(), Vector3(8, 0, 0));
    // Losing the target does not cancel the walk: the agent still finishes the path to the last
    // planned point.
    EXPECT_TRUE(chase.nav.world.StepUntil(
        [&] {
            return Flat(chase.agent->transform().position(), {8, 0, 0}) < 0.3f;
        },
        5.0));
}

INSTANTIATE_TEST_SUITE_P(Ways, StopsPlanning,
                         testing::Values(StopCase{"TargetCleared", [](Chase& c) { c.setter->SetTarget(nullptr); }},
                                         StopCase{"TargetDestroyed",
                                                  [](Chase& c) { c.nav.world.context().DestroyImmediate(*c.target); }},
                                         StopCase{"SetterDisabled", [](Chase& c) { c.setter->SetEnabled(false); }}),
                         [](const testing::TestParamInfo<StopCase>& param) { return param.param.name; });

TEST(DestinationSetter, WithoutAnAgentBesideItSaysSoOnce) {
    NavLevel nav;
    nav.Floor(10);
    ASSERT_TRUE(nav.finder.Scan());
    GameObject& target = nav.Object({3, 0, 0});
    // Capture begins before the setter is added, so the message is caught whether it comes from
    // SetTarget or from a later step.
    engine::LogCapture log;
    nav.Object({0, 0, 0}, "Lonely").AddComponent<DestinationSetter>().SetTarget(target.transform());
    for (int i = 0; i < 10; ++i) {
        // From the second pass on the target jumps a whole unit each time, giving the setter a
        // reason to plan, and so to complain, again and again. The exact comparison below allows a
        // single line.
        target.transform().SetPosition({3, 0, static_cast<float>(i)});
        nav.world.Step();
    }
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"the destination setter on 'Lonely' has no path agent beside it"});
}

}  // namespace
