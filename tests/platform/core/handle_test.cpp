/*
 * Checks what a handle does once its target is gone: it reads as null, and dereferencing it throws
 * MissingReferenceError. The second half follows that error through a frame, where it ends the
 * callback that raised it and is logged, while other behaviours and phases carry on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/core/debug.h"
#include "platform/core/engine_context.h"
#include "platform/core/errors.h"
#include "platform/core/handle.h"
#include "support/recording_behaviour.h"
#include "support/test_world.h"

using engine::GameObject;
using engine::Handle;
using engine::Transform;
using testing::ElementsAre;
using testing_support::MakeCallLog;
using testing_support::RecordingBehaviour;
using testing_support::TestWorld;

namespace {

// Follows a target through a handle it never tests, as game code often does.
class Follower : public engine::Behaviour {
public:
    Handle<Transform> target;
    // Counted before and after the dereference, so the gap between the two counters is the number
    // of frames cut short by the error.
    int framesBegun = 0;
    int framesEnded = 0;

protected:
    void OnFrame() override {
        ++framesBegun;
        transform().SetPosition(target->position());
        ++framesEnded;
    }
};

}  // namespace

TEST(Handle, ADeadTargetReadsAsNullAndThrowsWhenDereferenced) {
    TestWorld world;
    GameObject& object = world.Create("Target");
    Handle<Transform> destroyed(object.transform());
    // A handle that was never set must behave like one whose target has died.
    Handle<GameObject> never;
    ASSERT_EQ(destroyed.Get(), &object.transform());
    world.context().DestroyImmediate(object);

    EXPECT_EQ(destroyed.Get(), nullptr);
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(never.Get(), nullptr);
    // Caught by hand rather than with EXPECT_THROW because the message is checked as well.
    try {
        (void)destroyed->position();
        ADD_FAILURE() << "no error";
    } catch (const engine::MissingReferenceError& e) {
        EXPECT_STREQ(e.what(), "the Transform this handle refers to is gone or was never set");
    }
    EXPECT_THROW((void)never->name(), engine::MissingReferenceError);
}

TEST(Handle, DereferencingADeadTargetEndsOnlyThatCallback) {
    TestWorld world;
    auto log = MakeCallLog();
    auto& follower = world.Create("Chaser").AddComponent<Follower>();
    world.Create("After").AddComponent<RecordingBehaviour>(log, "after");
    GameObject& target = world.Create("Target");
    follower.target = target.transform();
    world.context().AddPhaseHandler(engine::FramePhase::EndOfFrame, [&] { log->push_back("EndOfFrame"); });
    world.Step();
    EXPECT_EQ(follower.framesEnded, 1);

    world.context().Destroy(target);
    world.Step();  // the target goes at the end of this frame
    // Starts capturing only now, when the target is already gone, so each later step adds exactly
    // one error line.
    engine::LogCapture capture;
    log->clear();
    world.Step();
    EXPECT_EQ(capture.Lines(engine::LogLevel::Error),
              std::vector<std::string>{"MissingReferenceError in Follower.OnFrame on 'Chaser': the Transform this "
                                       "handle refers to is gone or was never set"});
    EXPECT_THAT(*log, ElementsAre("after.OnFrame", "EndOfFrame")) << "the rest of the frame runs";

    world.Step();
    // Four steps ran in all. The target was alive in the frame hooks of the first two, so four
    // frames began and two ended.
    EXPECT_EQ(follower.framesBegun, 4) << "and so does the next frame";
    EXPECT_EQ(follower.framesEnded, 2);
    EXPECT_EQ(capture.Lines(engine::LogLevel::Error).size(), 2u);
    EXPECT_THAT(*log, ElementsAre("after.OnFrame", "EndOfFrame", "after.OnFrame", "EndOfFrame"));
}
