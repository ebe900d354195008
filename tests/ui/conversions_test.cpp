/*
 * Checks the conversions between points seen by the perspective main camera and points seen by the
 * orthographic UI camera, on a screen of 540 by 960. The scene builds both cameras, the canvas and
 * a pool, then steps once; the tests convert a point and mostly compare where the two cameras
 * project it, since agreement in screen pixels is what the conversions promise. The last test
 * sends a pooled object from a UI element into the world and follows its flight under two time
 * scales.
 */
#include <gtest/gtest.h>

#include "framework/name_code.h"
#include "framework/transform_tools.h"
#include "platform/core/screen.h"
#include "platform/math/quaternion.h"
#include "platform/ui/canvas.h"
#include "pool/l_pool_manager.h"
#include "support/test_world.h"
#include "ui/ui_camera_controller.h"
#include "ui/ui_manager.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

// A main camera looking down at the origin, a UI camera with the game screen's canvas, and a pool of drops.
struct Scene {
    // The main camera looks straight at the origin: pitched 45 degrees from (0, 10, -10), its view
    // line drops 10 while advancing 10. The origin therefore lies at the screen centre, sqrt(200)
    // = 14.142 units deep, and the tests rely on both facts.
    Scene() {
        world.context().Service<engine::Screen>().Set(540, 960);
        GameObject& main = world.Create("Main Camera");
        main.SetTag(std::string(engine::Camera::kMainCameraTag));
        main.transform().SetPosition({0, 10, -10});
        main.transform().SetRotation(engine::Quaternion::Euler(45, 0, 0));
        mainCamera = &main.AddComponent<engine::Camera>();

        GameObject& uiCam = world.Create("UICamera");
        uiCam.transform().SetPosition({0, 100, 0});
        uiCamera = &uiCam.AddComponent<engine::Camera>();
        uiCamera->SetOrthographic(true);
        controller = &uiCam.AddComponent<UICameraController>();

        GameObject& canvas = world.Create("Canvas");
        auto& c = canvas.AddComponent<engine::Canvas>(engine::CanvasRenderMode::ScreenSpaceCamera);
        c.worldCamera = uiCamera;
        ui = &canvas.AddComponent<UIManager>();

        world.context().templates().Register("Drop", [](GameObject&) {});
        GameObject& managers = world.Create("Managers");
        // Kept inactive until the pool list is filled, so that the manager wakes with its entry in
        // place.
        managers.SetActive(false);
        auto& pools = managers.AddComponent<LPoolManager>();
        pools.pools.push_back(Pool{});
        pools.pools.back().templateName = "Drop";
        pools.pools.back().size = 0;  // one clone, made at the first release
        managers.SetActive(true);
        // Lets the canvas be laid out for the screen size before a test converts anything.
        world.Step();
    }

    TestWorld world;
    // These point to components that live in the world above, so they are good for as long as the
    // scene is.
    engine::Camera* mainCamera;
    engine::Camera* uiCamera;
    UICameraController* controller;
    UIManager* ui;
};

}  // namespace

TEST(TransformTools, WorldPosToUguiIsRelativeToTheCentreOfTheUiRectangle) {
    Scene s;
    const Vector2 centre = TransformTools::WorldPosToUgui({0, 0, 0});  // the point at the screen centre
    EXPECT_NEAR(centre.x, 0, 1e-3f);
    EXPECT_NEAR(centre.y, 0, 1e-3f);
    // Pixel (540, 480) is the middle of the right edge, taken at the depth of the origin. Measured
    // from the centre of the UI rectangle it must come out as half the width and no height.
    const Vector3 edge = s.mainCamera->ScreenToWorldPoint({540, 480, 14.142136f});
    const Vector2 ui = TransformTools::WorldPosToUgui(edge);
    const engine::Rect rect = s.ui->gameObject().GetComponent<engine::RectTransform>()->rect();
    EXPECT_NEAR(ui.x, rect.width / 2, 1e-2f);
    EXPECT_NEAR(ui.y, 0, 1e-2f);
}

TEST(TransformTools, ConvertToRectTransformMovesAWorldObjectUnderTheUi) {
    Scene s;
    GameObject& coin = s.world.Create("Coin");
    coin.transform().SetPosition({0, 0, 0});
    // Zero for the scale and the rotation asks for the defaults checked below, 100 on each axis
    // and (33, 142, -19) degrees. The (9, 9, 9) leaves no trace in the final position.
    TransformTools::ConvertToRectTransform(coin.transform(), {9, 9, 9}, Vector3::zero, Vector3::zero);
    EXPECT_EQ(coin.transform().parent(), &s.ui->transform());
    EXPECT_EQ(coin.layer(), NameCode::LayerUI);
    EXPECT_EQ(coin.transform().localScale(), Vector3(100, 100, 100));
    EXPECT_EQ(coin.transform().localRotation(), engine::Quaternion::Euler(33, 142, -19));
    // The coin stood at the origin, which the main camera shows at the screen centre, so its
    // anchored position is zero.
    EXPECT_NEAR(coin.GetComponent<engine::RectTransform>()->anchoredPosition3D().Magnitude(), 0, 1e-3f);
}

TEST(TransformTools, AConvertedObjectIsSeenByTheUiCameraWhereTheMainCameraSawIt) {
    Scene s;
    GameObject& coin = s.world.Create("Coin");
    coin.transform().SetPosition({3, 0, 2});  // off-centre: right of and above the screen centre
    // Must be taken before the conversion, which moves the coin away from this world position.
    const Vector3 seen = s.mainCamera->WorldToScreenPoint(coin.transform().position());
    TransformTools::ConvertToRectTransform(coin.transform(), Vector3::zero, {1, 1, 1}, {0, 0, 10});
    EXPECT_EQ(coin.transform().localScale(), Vector3(1, 1, 1)) << "a given scale is kept";
    EXPECT_EQ(coin.transform().localRotation(), engine::Quaternion::Euler(0, 0, 10));
    s.world.Step();  // the canvas is laid out again
    const Vector3 onUi = s.uiCamera->WorldToScreenPoint(coin.transform().position());
    EXPECT_NEAR(onUi.x, seen.x, 0.5f);
    EXPECT_NEAR(onUi.y, seen.y, 0.5f);
}

TEST(UICameraController, ConversionsGoThroughTheSameScreenPoint) {
    Scene s;
    const Vector3 world{2, 0, 3};
    // Takes a point in front of the main camera to the one the UI camera shows at the same pixel.
    // The depth is carried over too, as the comparison of z shows.
    const Vector3 inUi = s.controller->UguiInUICameraToWorldPointInMainCameraWithOutZ(world);
    const Vector3 a = s.mainCamera->WorldToScreenPoint(world);
    const Vector3 b = s.uiCamera->WorldToScreenPoint(inUi);
    EXPECT_NEAR(a.x, b.x, 1e-2f);
    EXPECT_NEAR(a.y, b.y, 1e-2f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
    const Vector3 back = s.controller->UguiInUICameraToWorldPointInMainCamera(inUi);
    // The opposite conversion does not restore the old depth: its result lies one unit in front of
    // the main camera.
    EXPECT_NEAR(s.mainCamera->WorldToScreenPoint(back).z, 1.0f, 1e-4f);
}

TEST(UICameraController, DropDownFromUiFliesStraightWithoutOffsetAndSlowsWithTheTimeScale) {
    // A fresh scene for each scale, so that the pool is empty and its first release makes the
    // single clone expected below.
    for (float timeScale : {1.0f, 0.5f}) {
        Scene s;
        s.world.context().time().SetTimeScale(timeScale);
        GameObject& element = s.world.Create("Element");
        element.transform().SetPosition(s.controller->UguiInUICameraToWorldPointInMainCameraWithOutZ({0, 0, 0}));
        const Vector3 target{4, 0, 4};
        // The flight begins at the element's position passed through the conversion, not at the
        // element itself.
        const Vector3 start =
            s.controller->UguiInUICameraToWorldPointInMainCameraWithOutZ(element.transform().position());
        s.controller->DropDownFromUI("Drop", element.transform(), target, {0, 0}, 1.0f);
        engine::Transform& poolParent = s.world.context().scene().Find("PoolDrop")->transform();
        ASSERT_EQ(poolParent.childCount(), 1);
        GameObject* drop = &poolParent.GetChild(0).gameObject();
        ASSERT_TRUE(drop->activeSelf());
        s.world.Step(30);
        const Vector3 along = drop->transform().position() - start;
        // The cross product's length is the distance from the line times the length of the line,
        // so this allows the drop to stray by less than 0.01 units.
        EXPECT_LT(Vector3::Cross(along, target - start).Magnitude(), 1e-2f * (target - start).Magnitude())
            << "on the straight line from the start to the target";
        // A drop that never moved would also pass the line check, hence a least distance.
        EXPECT_GT(along.Magnitude(), 0.1f);
        // Brings the total to 62 frames at full speed and 124 at half speed, a little over the 60
        // and 120 the one-second flight takes at 60 frames a second.
        s.world.Step(static_cast<int>(62 / timeScale) - 30);
        EXPECT_FALSE(drop->activeSelf()) << "back in its pool after " << 1.0f / timeScale << " s of real time";
    }
}
