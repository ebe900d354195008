/*
 * Runs a small world frame by frame to check how CameraBrain picks a virtual camera and moves the
 * real camera to it, by a cut or by a blend, and how FramingBody places a virtual camera relative
 * to a target. Each test changes priorities, enabled states or targets, then calls Step, and reads
 * the result from the real camera's transform. Changes are made between steps because the brain
 * acts on them when it updates. Frame counts stand for time, so expected positions depend on the
 * rig's frame length.
 */
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/vcam/camera_brain.h"
#include "platform/vcam/framing_body.h"
#include "platform/vcam/virtual_camera.h"
#include "support/test_world.h"

using engine::CameraBrain;
using engine::Vector3;
using engine::VirtualCamera;
using testing_support::TestWorld;

namespace {

// One real camera with a brain and two virtual cameras ten units apart in x. First starts with the
// higher priority, 2 against 1. The pointers refer to components owned by the world, which is a
// member and so lives as long as they do.
struct Rig {
    // At the default of 0.1 seconds a frame, ten steps make one second.
    explicit Rig(double frameSeconds = 0.1) : world(frameSeconds) {
        engine::GameObject& main = world.Create("Main Camera");
        camera = &main.AddComponent<engine::Camera>();
        brain = &main.AddComponent<CameraBrain>();
        first = &MakeCamera("First", {0, 10, -10}, 2);
        second = &MakeCamera("Second", {10, 10, -10}, 1);
    }
    VirtualCamera& MakeCamera(const char* name, Vector3 at, int priority) {
        engine::GameObject& o = world.Create(name);
        o.transform().SetPosition(at);
        auto& v = o.AddComponent<VirtualCamera>();
        v.SetPriority(priority);
        return v;
    }
    Vector3 cameraAt() const { return camera->transform().position(); }

    TestWorld world;
    engine::Camera* camera;
    CameraBrain* brain;
    VirtualCamera* first;
    VirtualCamera* second;
};

}  // namespace

TEST(CameraBrain, TheHighestPriorityIsLiveAndAChangeBlendsOverTheBlendTime) {
    Rig rig;
    rig.brain->defaultBlendTime = 1.0f;
    rig.world.Step();
    EXPECT_EQ(rig.brain->activeCamera(), rig.first);
    EXPECT_EQ(rig.cameraAt(), Vector3(0, 10, -10)) << "the first live camera is a cut";

    // Both cameras briefly share priority 1 here, but no step runs before the next line, so the
    // brain sees the finished change.
    rig.first->SetPriority(1);
    rig.second->SetPriority(2);
    // Five frames are 0.5 s of a 1 s blend, so x is halfway from 0 to 10.
    rig.world.Step(5);
    EXPECT_TRUE(rig.brain->IsLive(*rig.second));
    EXPECT_TRUE(rig.brain->IsLive(*rig.first)) << "the outgoing camera takes part in the blend";
    EXPECT_NEAR(rig.cameraAt().x, 5.0f, 1e-3f) << "eased in and out: halfway at half time";
    rig.world.Step(5);
    EXPECT_EQ(rig.cameraAt(), Vector3(10, 10, -10));
    EXPECT_FALSE(rig.brain->IsLive(*rig.first));
    EXPECT_FALSE(rig.brain->isBlending());
}

TEST(CameraBrain, TiesGoToTheLatestAndABlendTimeOfZeroCuts) {
    Rig rig;
    rig.brain->defaultBlendTime = 0.0f;
    rig.world.Step();
    rig.second->SetPriority(2);  // same priority as the first, set later
    rig.world.Step();
    EXPECT_EQ(rig.brain->activeCamera(), rig.second);
    EXPECT_EQ(rig.cameraAt(), Vector3(10, 10, -10));
    rig.second->gameObject().SetActive(false);
    rig.world.Step();
    EXPECT_EQ(rig.brain->activeCamera(), rig.first);

    rig.first->SetEnabled(false);
    EXPECT_TRUE(rig.brain->IsLive(*rig.first)) << "an enabled change takes effect when the brain next updates";
    rig.world.Step();
    EXPECT_FALSE(rig.brain->IsLive(*rig.first)) << "a disabled camera is not live";
    rig.camera->transform().SetPosition({4, 4, 4});  // with no virtual camera the real one is free to move
    rig.world.Step();
    EXPECT_EQ(rig.cameraAt(), Vector3(4, 4, 4));
    rig.first->SetEnabled(true);
    rig.world.Step();
    EXPECT_TRUE(rig.brain->IsLive(*rig.first));
    EXPECT_EQ(rig.cameraAt(), Vector3(0, 10, -10));
}

TEST(CameraBrain, ABlendSurvivesItsOutgoingCameraAndFollowsTheLensAndSlowMotionRules) {
    Rig rig;
    rig.brain->defaultBlendTime = 1.0f;
    rig.brain->ignoreTimeScale = true;
    rig.second->lens().orthographicSize = 9.0f;
    rig.second->lens().nearClipPlane = -3.0f;
    rig.camera->SetOrthographic(true);
    rig.world.Step();
    rig.second->SetPriority(5);
    rig.world.context().time().SetTimeScale(0.25f);
    // Three frames before the outgoing camera is destroyed and eight after make 1.1 s of real
    // time, enough for the 1 s blend. Scaled by 0.25 it would be just 0.275 s, and the camera
    // would still be on its way.
    rig.world.Step(3);
    rig.world.context().Destroy(rig.first->gameObject());
    rig.world.Step(8);
    EXPECT_EQ(rig.cameraAt(), Vector3(10, 10, -10)) << "unscaled: one real second whatever the time scale";
    EXPECT_FLOAT_EQ(rig.camera->orthographicSize(), 9.0f);
    EXPECT_FLOAT_EQ(rig.camera->nearClipPlane(), -3.0f);
}

TEST(FramingBody, KeepsTheCameraAtItsTargetPlusTheOffset) {
    Rig rig;
    engine::GameObject& ninja = rig.world.Create("Ninja");
    auto& body = rig.first->gameObject().AddComponent<engine::FramingBody>();
    body.follow = &ninja.transform();
    body.offset = {0, 8, -6};
    ninja.transform().SetPosition({3, 0, 4});
    rig.world.Step();
    // The target at (3, 0, 4) plus the offset (0, 8, -6).
    EXPECT_EQ(rig.cameraAt(), Vector3(3, 8, -2));

    body.damping = 1.0f;
    ninja.transform().SetPosition({13, 0, 4});
    rig.world.Step(10);  // one second: about 99% of the way
    // The target moved 10 units, so with about 1% left the camera is some 0.1 short, within the
    // 0.15 allowed. The strict comparison below also rules out overshooting.
    EXPECT_NEAR(rig.cameraAt().x, 13.0f, 0.15f);
    EXPECT_LT(rig.cameraAt().x, 13.0f);
}
