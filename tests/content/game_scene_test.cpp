#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "content/game_scene.h"
#include "content/scene_with_level.h"
#include "platform/ui/rect_transform.h"
#include "support/gl_world.h"

using engine::Color;
using engine::Vector3;
using testing_support::GlWorld;
using testing_support::Near;

namespace {

// A corridor 12 m wide and 32 m long, the finish line 20 m ahead of the start.
constexpr const char* kLevel = R"({
  "name": "Corridor",
  "ground": [{"position": [0, -1, 10], "size": [12, 1, 32]}],
  "walls": [{"position": [-6.5, 0, 10], "size": [1, 2, 32]}, {"position": [6.5, 0, 10], "size": [1, 2, 32]}],
  "playerStart": {"position": [0, 0, 0]},
  "playerEnd": {"position": [0, 0, 23]},
  "finishLine": {"position": [0, 0, 20], "values": {"width": 11}}
})";

// The game scene drawn on a 540 x 960 portrait screen at the start of its level.
class GameSceneLook : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        gl = GlWorld::Open(540, 960, why);
        if (!gl) GTEST_SKIP() << "no OpenGL here: " << why;
        std::string error;
        std::optional<GameScene> built = BuildSceneWithLevel(gl->context(), kLevel, "corridor.json", error);
        ASSERT_TRUE(built) << error;
        scene = *built;
        gl->Step(3);
    }

    Color AtWorld(const Vector3& point) {
        const Vector3 s = scene.mainCamera->WorldToScreenPoint(point);
        return gl->Colour(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    std::unique_ptr<GlWorld> gl;
    GameScene scene;
};

}  // namespace

TEST_F(GameSceneLook, ThePlayCameraShowsTheWayToTheFinishLineBelowThePanels) {
    const Vector3 banner{0.0f, 2.6f, 20.0f};
    const float panelsBottom = 960.0f * (1.0f - 200.0f / 1920.0f);  // 40 + 160 canvas units from the top
    EXPECT_LT(scene.mainCamera->WorldToScreenPoint({0.0f, 0.0f, 20.0f}).y, panelsBottom)
        << "the finish line's strip is below the panels at the top";
    EXPECT_TRUE(Near(AtWorld(banner), {1.0f, 0.84f, 0.25f, 1.0f}, 0.08f)) << "the finish line's glowing banner";
    EXPECT_GT(scene.mainCamera->WorldToScreenPoint(Vector3::zero).y, 960.0f * 0.15f) << "the start is on screen";
}

TEST_F(GameSceneLook, TheTopOfTheScreenShowsTheLevelAndTheMoney) {
    EXPECT_EQ(scene.levelLabel->text, "Level 01");
    EXPECT_EQ(scene.money->text, "0");
    Vector3 corners[4];
    scene.resManager->UIMoneyicon->gameObject().GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
    // The icon lies on the UI camera's canvas: find where the UI camera shows its middle.
    const Vector3 middle = (corners[0] + corners[2]) * 0.5f;
    const Vector3 s = scene.uiCamera->WorldToScreenPoint(middle);
    EXPECT_GT(s.x, 540.0f * 0.6f) << "top right";
    EXPECT_GT(s.y, 960.0f * 0.9f);
    EXPECT_TRUE(Near(gl->Colour(static_cast<int>(s.x), static_cast<int>(s.y)), {1.0f, 0.80f, 0.20f, 1.0f}, 0.1f));
}
