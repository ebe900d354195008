#include <gtest/gtest.h>

#include "camera/main_camera_controller.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/vcam/camera_brain.h"
#include "platform/vcam/virtual_camera.h"
#include "support/test_world.h"

using engine::GameObject;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

// The main camera with its brain and the controller; two virtual cameras, the controller's (live) and another
// one of lower priority that stays enabled throughout, as the game's victory camera does.
struct PanWorld {
    PanWorld() {
        GameObject& playerObject = world.Create("Player");
        player = &playerObject.transform();
        GameObject& vcamObject = world.Create("CM_Play");
        vcamObject.transform().SetPosition({0.0f, 10.0f, -10.0f});
        play = &vcamObject.AddComponent<engine::VirtualCamera>();
        play->SetPriority(2);
        GameObject& otherObject = world.Create("CM_Other");
        otherObject.transform().SetPosition({50.0f, 50.0f, 50.0f});
        otherObject.AddComponent<engine::VirtualCamera>().SetPriority(1);
        GameObject& eye = world.Create("Main Camera");
        eye.AddComponent<engine::Camera>();
        brain = &eye.AddComponent<engine::CameraBrain>();
        brain->defaultBlendTime = 0.0f;
        controller = &eye.AddComponent<MainCameraController>();
        controller->virtualCamera = play;
        controller->player = player;
        world.Step(2);  // the brain has placed the camera on CM_Play
    }
    Vector3 CameraPosition() const { return controller->transform().position(); }

    TestWorld world;
    engine::Transform* player;
    engine::VirtualCamera* play;
    engine::CameraBrain* brain;
    MainCameraController* controller;
};

}  // namespace

TEST(MainCameraController, GivesItsVirtualCameraTheNearPlaneAtStart) {
    PanWorld w;
    EXPECT_FLOAT_EQ(w.play->lens().nearClipPlane, -3.0f);
}

// 2.6 m at 1.3 m/s: two legs of 2 s with 0.5 s between; the virtual camera is back after 4.5 s with size 5.
TEST(MainCameraController, PansOverAndBackInTwoLegsAtItsSpeed) {
    PanWorld w;
    const Vector3 start = w.CameraPosition();
    w.controller->Follow({0.0f, 0.0f, 2.6f});
    EXPECT_FLOAT_EQ(w.controller->costTime, 2.0f);
    EXPECT_FALSE(w.play->enabled());
    w.world.StepSeconds(2.25);  // out there, in the pause
    EXPECT_NEAR(w.CameraPosition().z, start.z + 2.6f, 1e-3f);
    EXPECT_NEAR(w.CameraPosition().x, start.x, 1e-3f);
    EXPECT_FALSE(w.play->enabled());
    w.world.StepSeconds(2.25 - 1.0 / 60.0 * 3);
    EXPECT_FALSE(w.play->enabled()) << "just before 4.5 s";
    w.world.Step(4);
    EXPECT_TRUE(w.play->enabled());
    EXPECT_FLOAT_EQ(w.play->lens().orthographicSize, 5.0f);
    EXPECT_NEAR(w.CameraPosition().z, start.z, 1e-3f);
    EXPECT_EQ(w.controller->pansRunning(), 0);
}

TEST(MainCameraController, APointAtThePlayerLeavesTheVirtualCameraOffForThePauseOnly) {
    PanWorld w;
    w.controller->Follow(w.player->position());
    EXPECT_FLOAT_EQ(w.controller->costTime, 0.0f);
    w.world.StepSeconds(0.4);
    EXPECT_FALSE(w.play->enabled());
    w.world.StepSeconds(0.2);
    EXPECT_TRUE(w.play->enabled());
}

// Without holding the brain, the enabled lower camera would take over and the pan would never be seen.
TEST(MainCameraController, DuringAPanTheCameraIsThePansAndTheBrainTakesItBackAfter) {
    PanWorld w;
    w.controller->Follow({0.0f, 0.0f, 2.6f});
    w.world.StepSeconds(1.0);
    EXPECT_FALSE(w.brain->enabled());
    EXPECT_LT(w.CameraPosition().y, 20.0f) << "not on the other virtual camera";
    w.world.StepSeconds(4.0);
    EXPECT_TRUE(w.brain->enabled());
    w.world.Step();
    EXPECT_EQ(w.brain->activeCamera(), w.play);
}

TEST(MainCameraController, TheReturnLegIsMeasuredAgainstWhereThePlayerIsThen) {
    PanWorld w;
    w.brain->SetEnabled(false);  // nobody takes the camera back: it stays where the pan leaves it
    const Vector3 start = w.CameraPosition();
    w.controller->Follow({0.0f, 0.0f, 2.6f});
    w.world.StepSeconds(2.2);
    w.player->SetPosition({1.0f, 0.0f, 0.0f});  // the player moved 1 m to the side meanwhile
    w.world.StepSeconds(2.5);
    EXPECT_FALSE(w.brain->enabled()) << "a brain that was off stays off";
    EXPECT_NEAR(w.CameraPosition().x, start.x + 1.0f, 1e-3f);
    EXPECT_NEAR(w.CameraPosition().z, start.z, 1e-3f);
}

TEST(MainCameraController, ASecondPanDuringTheFirstKeepsTheBrainOffUntilBothAreBack) {
    PanWorld w;
    w.controller->Follow({0.0f, 0.0f, 2.6f});
    w.world.StepSeconds(1.0);
    w.controller->Follow({0.0f, 0.0f, 2.6f});
    EXPECT_EQ(w.controller->pansRunning(), 2);
    w.world.StepSeconds(4.0);  // the first is back
    EXPECT_EQ(w.controller->pansRunning(), 1);
    EXPECT_FALSE(w.brain->enabled());
    w.world.StepSeconds(1.0);
    EXPECT_EQ(w.controller->pansRunning(), 0);
    EXPECT_TRUE(w.brain->enabled());
}

TEST(MainCameraController, WithoutAPlayerThereIsNoPan) {
    PanWorld w;
    w.controller->player.Reset();
    w.controller->Follow({0.0f, 0.0f, 2.6f});
    EXPECT_TRUE(w.play->enabled());
    EXPECT_TRUE(w.brain->enabled());
}
