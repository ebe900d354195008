/*
 * Checks the mapping between world and screen, the choice of the main camera and the guarding of
 * lens values. The fixture sets a known screen size and camera pose, from which the expected
 * pixels can be worked out by hand. Nothing is drawn; the tests call the camera directly and
 * compare numbers.
 */
#include <gtest/gtest.h>

#include "platform/core/screen.h"
#include "platform/math/quaternion.h"
#include "platform/render/camera.h"
#include "support/test_world.h"

using engine::Camera;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

// A tagged camera at (0, 10, -10), pitched down by 45 degrees, so it looks straight at the world
// origin. The screen is 540 by 960, an aspect of 0.5625 with its centre at (270, 480).
struct CameraFixture {
    CameraFixture() {
        world.context().Service<engine::Screen>().Set(540, 960);
        engine::GameObject& object = world.Create("Main Camera");
        object.SetTag(std::string(Camera::kMainCameraTag));
        object.transform().SetPosition({0, 10, -10});
        object.transform().SetRotation(engine::Quaternion::Euler(45, 0, 0));
        camera = &object.AddComponent<Camera>();
    }
    TestWorld world;
    Camera* camera;
};

}  // namespace

TEST(Camera, APointAheadProjectsToTheScreenCentreAndBack) {
    for (bool orthographic : {false, true}) {
        CameraFixture f;
        f.camera->SetOrthographic(orthographic);
        // The origin is sqrt(10 * 10 + 10 * 10) = 14.142136 units away along the view direction.
        const Vector3 ahead = f.camera->transform().position() + f.camera->transform().forward() * 14.142136f;
        EXPECT_EQ(ahead, Vector3(0, 0, 0));
        const Vector3 screen = f.camera->WorldToScreenPoint(ahead);
        EXPECT_NEAR(screen.x, 270.0f, 1e-3f);
        EXPECT_NEAR(screen.y, 480.0f, 1e-3f);
        EXPECT_NEAR(screen.z, 14.142136f, 1e-4f) << "z is the distance in front of the camera";

        for (const Vector3 point : {Vector3(3, 0, 2), Vector3(-4, 1, 5), Vector3(0, 0, -3)}) {
            const Vector3 s = f.camera->WorldToScreenPoint(point);
            // The way back works only because s.z keeps the distance; x and y alone would describe
            // a whole ray.
            EXPECT_EQ(f.camera->ScreenToWorldPoint(s), point) << "orthographic " << orthographic;
        }
    }
}

TEST(Camera, ScreenEdgesAndRays) {
    CameraFixture f;
    f.camera->transform().SetPosition({0, 0, 0});
    f.camera->transform().SetRotation(engine::Quaternion::identity);
    f.camera->SetFieldOfView(90);
    // With a 90 degree vertical field the top edge at distance 1 is 1 unit up.
    EXPECT_NEAR(f.camera->WorldToScreenPoint({0, 1, 1}).y, 960.0f, 1e-3f);
    // Half the width at distance 1 is the half height 1 times 540 / 960 = 0.5625, so this point
    // falls on the left edge.
    EXPECT_NEAR(f.camera->WorldToScreenPoint({-0.5625f, 0, 1}).x, 0.0f, 1e-3f);
    const engine::Ray ray = f.camera->ScreenPointToRay({270, 960});
    EXPECT_EQ(ray.direction, Vector3(0, 1, 1).Normalized());
    // The ray starts on the near plane and not at the camera's own position.
    EXPECT_NEAR(ray.origin.z, f.camera->nearClipPlane(), 1e-5f);
}

TEST(Camera, MainIsTheEnabledTaggedOneAndBadLensValuesAreRefused) {
    CameraFixture f;
    auto& other = f.world.Create("Other").AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(f.world.context()), f.camera);
    f.camera->SetEnabled(false);
    // The enabled but untagged camera must not step in: without a tagged one the answer is null.
    EXPECT_EQ(Camera::Main(f.world.context()), nullptr);
    (void)other;
    f.camera->SetEnabled(true);
    f.camera->gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(f.world.context()), nullptr) << "an inactive object's camera is not main";
    f.camera->gameObject().SetActive(true);
    EXPECT_EQ(Camera::Main(f.world.context()), f.camera);
    f.camera->gameObject().SetTag("Untagged");
    EXPECT_EQ(Camera::Main(f.world.context()), nullptr) << "the tag is read when asked";
    f.camera->gameObject().SetTag(std::string(Camera::kMainCameraTag));

    // The following setters get values that make no lens: no angle, a far plane nearer than the
    // near one, and a negative size. Each must leave the earlier value alone, here 60, 0.3 with
    // 1000, and 5.
    f.camera->SetFieldOfView(0);
    f.camera->SetClipPlanes(5, 1);
    EXPECT_EQ(f.camera->farClipPlane(), 1000.0f);
    f.camera->SetOrthographicSize(-2);
    EXPECT_EQ(f.camera->fieldOfView(), 60.0f);
    EXPECT_EQ(f.camera->nearClipPlane(), 0.3f);
    EXPECT_EQ(f.camera->orthographicSize(), 5.0f);
    EXPECT_TRUE(f.camera->Draws(9));
    // Only bit 5 is set, so layer 9, which the default mask let through, is now left out.
    f.camera->SetCullingMask(1u << 5);
    EXPECT_FALSE(f.camera->Draws(9));
    EXPECT_TRUE(f.camera->Draws(5));
}
