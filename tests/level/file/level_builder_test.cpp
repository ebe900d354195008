#include "level/file/level_builder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "framework/name_code.h"
#include "level/file/level_entry_id.h"
#include "level/file/level_loader.h"
#include "level/file/level_message.h"
#include "level/file/level_templates.h"
#include "platform/core/debug.h"
#include "platform/nav/collider_nav_geometry.h"
#include "platform/nav/path_finder.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"
#include "props/fence_wall.h"
#include "stand_in_templates.h"
#include "support/test_world.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using level_test::StandInEnemy;

// Positions are relative to the level, and a box's position is the middle of its underside: the
// ground at y = -1 with height 1 has its top at y = 0, where the other things stand. The first
// enemy has an id and the other entries have none, so both given and default names are covered.
constexpr const char* kYard = R"({
    "name": "Yard",
    "ground": [{"position": [0, -1, 0], "size": [20, 1, 40]}],
    "walls": [{"name": "Middle", "position": [0, 0, 0], "size": [6, 2, 1], "yaw": 0, "color": [0.5, 0.5, 0.6]}],
    "playerStart": {"position": [0, 0, -15], "yaw": 0},
    "playerEnd": {"position": [0, 0, 18], "yaw": 180},
    "finishLine": {"position": [0, 0, 15]},
    "fenceWalls": [{"name": "Pen", "size": [0.3, 1.2], "points": [[5, 0, 5], [8, 0, 5], [8, 0, 8]]}],
    "enemies": [
        {"template": "Enemy_SecondType", "id": "gate-guard", "position": [2, 0, 5], "yaw": 90,
         "values": {"traceDistance": 9, "m_Damage": 2}},
        {"template": "Enemy_FourthType", "position": [-2, 0, 8], "values": {"m_Health": 5}}
    ],
    "props": [{"template": "Broke_Oil", "position": [-3, 0, 6], "values": {"propType": "Box", "force": [1, 2, 3]}}],
    "coins": [{"template": "Coin", "position": [0, 0.5, 2]}, {"template": "Coin", "position": [1, 0.5, 2]}],
    "arrowMarks": [{"template": "ArrowMark", "position": [0, 0, -10]}],
    "tips": [{"template": "MsgTips", "position": [0, 0, -12]}]
})";

class LevelBuilderTest : public testing::Test {
protected:
    LevelBuilderTest() { level_test::RegisterStandInTemplates(&world_.context(), catalog_); }

    // Registers the level of `text` and answers its template's name.
    std::string Register(const std::string& text) {
        // A failed parse answers an empty name, so the caller's ASSERT_EQ on "Yard" ends the test
        // before anything is instantiated.
        LevelErrors errors;
        auto level = ParseLevelText(text, "yard.json", catalog_, errors);
        EXPECT_TRUE(level) << testing::PrintToString(errors);
        if (!level) return {};
        std::vector<LevelDescription> levels;
        levels.push_back(std::move(*level));
        const LevelRegistration registration = RegisterLevelTemplates(world_.context(), std::move(levels), catalog_);
        EXPECT_TRUE(registration.errors.empty()) << testing::PrintToString(registration.errors);
        return registration.names.empty() ? std::string() : registration.names[0];
    }

    GameObject& Instantiate(const std::string& name) {
        return world_.context().Instantiate(name, &levelParent_.transform());
    }

    static void ExpectNear(const Vector3& actual, const Vector3& expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
        EXPECT_NEAR(actual.z, expected.z, 1e-4f);
    }

    testing_support::TestWorld world_;
    LevelTemplateCatalog catalog_;
    // Initialised by a call on world_, so it must stay declared after world_; members are
    // initialised in the order of their declaration.
    GameObject& levelParent_ = [this]() -> GameObject& {
        GameObject& parent = world_.Create("LevelParent");
        parent.transform().SetPosition({0.0f, 0.0f, 100.0f});
        return parent;
    }();
};

TEST_F(LevelBuilderTest, BuildsTheTreeTheFileDescribes) {
    ASSERT_EQ(Register(kYard), "Yard");
    GameObject& level = Instantiate("Yard");
    EXPECT_EQ(level.name(), "Yard");
    std::vector<std::string> children;
    // The order of the children is checked too, not just their names.
    for (int i = 0; i < level.transform().childCount(); ++i) children.push_back(level.transform().GetChild(i).name());
    EXPECT_THAT(children, testing::ElementsAre("Ground", "Walls", "FenceWalls", "PlayerStartPos", "PlayerEndPos",
                                               "FinishLine", "Enemies", "Props", "Coins", "ArrowMarks", "Tips"));

    // The start and end points, relative to the level, are what LevelMessage hands out.
    auto* message = level.GetComponent<LevelMessage>();
    ASSERT_NE(message, nullptr);
    ASSERT_TRUE(message->playerStartPos);
    ASSERT_TRUE(message->playerEndPos);
    EXPECT_EQ(message->playerStartPos.Get(), level.transform().Find("PlayerStartPos"));
    // The parent's offset is added to the local z: 100 - 15 = 85 for the start and 100 + 18 = 118
    // for the end.
    ExpectNear(message->playerStartPos->position(), {0.0f, 0.0f, 85.0f});
    ExpectNear(message->playerEndPos->position(), {0.0f, 0.0f, 118.0f});
    // Yaw 0 looks along +z, so the end's yaw of 180 looks along -z. The guard's yaw of 90 further
    // down looks along +x.
    ExpectNear(message->playerEndPos->forward(), {0.0f, 0.0f, -1.0f});

    // An entry is named after its id, placed and turned, and got its values before its creation step.
    Transform* guard = level.transform().Find("Enemies/gate-guard");
    ASSERT_NE(guard, nullptr);
    ExpectNear(guard->position(), {2.0f, 0.0f, 105.0f});
    ExpectNear(guard->forward(), {1.0f, 0.0f, 0.0f});
    auto* enemy = guard->gameObject().GetComponent<StandInEnemy>();
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->traceDistance, 9.0f);
    EXPECT_EQ(enemy->traceDistanceAtCreate, 9.0f);
    EXPECT_EQ(enemy->m_Damage, 2);
    EXPECT_EQ(enemy->attackDistance, 1.2f);  // the catalogue's default
    auto* id = guard->gameObject().GetComponent<LevelEntryId>();
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(id->id, "gate-guard");
    EXPECT_EQ(id->templateName, "Enemy_SecondType");

    // Default ids count per template, so this second entry of the list still gets #1.
    Transform* armoured = level.transform().Find("Enemies/Enemy_FourthType#1");
    ASSERT_NE(armoured, nullptr);
    EXPECT_EQ(armoured->gameObject().GetComponent<StandInEnemy>()->m_Health, 5);
    auto* oil = level.transform().Find("Props/Broke_Oil#1")->gameObject().GetComponent<level_test::StandInProp>();
    EXPECT_EQ(oil->propType, "Box");
    EXPECT_EQ(oil->force, (Vector3{1.0f, 2.0f, 3.0f}));
    ASSERT_NE(level.transform().Find("Coins/Coin#2"), nullptr);
    EXPECT_EQ(level.transform().Find("Coins/Coin#2")->gameObject().GetComponent<LevelEntryId>()->id, "Coin#2");
    ASSERT_NE(level.transform().Find("FinishLine/FinishLine#1"), nullptr);
    EXPECT_NE(level.transform().Find("ArrowMarks/ArrowMark#1"), nullptr);
    EXPECT_NE(level.transform().Find("Tips/MsgTips#1"), nullptr);

    // The ground is walkable ground; the wall an obstacle tagged "Wall"; both drawn at their size.
    GameObject& ground = level.transform().Find("Ground/Ground#1")->gameObject();
    EXPECT_EQ(ground.layer(), NameCode::LayerGround);
    auto* groundBox = ground.GetComponent<engine::BoxCollider>();
    ASSERT_NE(groundBox, nullptr);
    EXPECT_EQ(groundBox->size(), (Vector3{20.0f, 1.0f, 40.0f}));
    // The centre lies half the height above the object's position: 1 / 2 = 0.5.
    ExpectNear(groundBox->center(), {0.0f, 0.5f, 0.0f});
    Transform* groundMesh = ground.transform().Find("Mesh");
    ASSERT_NE(groundMesh, nullptr);
    EXPECT_EQ(groundMesh->localScale(), (Vector3{20.0f, 1.0f, 40.0f}));
    EXPECT_NE(groundMesh->gameObject().GetComponent<engine::MeshRenderer>(), nullptr);

    GameObject& wall = level.transform().Find("Walls/Middle")->gameObject();
    EXPECT_EQ(wall.layer(), NameCode::LayerObstacle);
    EXPECT_TRUE(wall.CompareTag(NameCode::Wall));
    const auto* wallLook = wall.transform().Find("Mesh")->gameObject().GetComponent<engine::MeshRenderer>();
    // The file gives three colour numbers; the fourth, alpha, comes out as 1.
    EXPECT_EQ(wallLook->material()->GetColor("_BaseColor"), (engine::Color{0.5f, 0.5f, 0.6f, 1.0f}));

    // FenceWall builds the fence's walls; the level draws them and tags them as walls.
    Transform* fenceWalls = level.transform().Find("FenceWalls/Pen/FenceWall");
    ASSERT_NE(fenceWalls, nullptr);
    // Three points make two walls, P0 to P1 and P1 to P2; this fence has no wall from the last
    // point back to the first.
    ASSERT_EQ(fenceWalls->childCount(), 2);
    GameObject& segment = fenceWalls->GetChild(0).gameObject();
    EXPECT_EQ(segment.name(), "P0->P1");
    EXPECT_EQ(segment.layer(), FenceWall::kWallLayer);
    EXPECT_TRUE(segment.CompareTag(NameCode::Wall));
    ASSERT_NE(segment.transform().Find("Mesh"), nullptr);
    // The fence's size of [0.3, 1.2] is thickness, then height. P0 and P1 are 3 apart, and the
    // wall between them is drawn 0.5 longer than that.
    EXPECT_EQ(segment.transform().Find("Mesh")->localScale(), (Vector3{3.5f, 1.2f, 0.3f}));
}

TEST_F(LevelBuilderTest, InstancesAreWholeOnTheirOwnAndShareTheLevelsMaterials) {
    ASSERT_EQ(Register(kYard), "Yard");
    GameObject& first = Instantiate("Yard");
    GameObject& second = Instantiate("Yard");
    const auto look = [](GameObject& level) {
        return level.transform().Find("Ground/Ground#1/Mesh")->gameObject().GetComponent<engine::MeshRenderer>()->material();
    };
    // Both instances must use the same material, not two that look alike.
    EXPECT_EQ(look(first), look(second));

    auto* firstMessage = first.GetComponent<LevelMessage>();
    auto* secondMessage = second.GetComponent<LevelMessage>();
    EXPECT_NE(firstMessage->playerStartPos.Get(), secondMessage->playerStartPos.Get());
    // Copied before the level is destroyed, because firstMessage may not be used after the Step.
    // The handle itself can still be asked, and turns false.
    const engine::Handle<Transform> oldStart = firstMessage->playerStartPos;
    world_.context().Destroy(first);
    world_.Step();
    EXPECT_FALSE(oldStart);
    ASSERT_TRUE(secondMessage->playerStartPos);
    // Guards against a copied reference that still points into the template or into the first
    // instance.
    EXPECT_EQ(secondMessage->playerStartPos->parent(), &second.transform());
}

TEST_F(LevelBuilderTest, PathFindingWalksTheGroundAndGoesAroundTheWalls) {
    ASSERT_EQ(Register(kYard), "Yard");
    Instantiate("Yard");
    auto& finder = world_.context().Service<engine::PathFinder>();
    // The mask has just the ground layer's bit set, while walls are on the obstacle layer and must
    // still cut holes in the floor.
    finder.UseGeometrySource<engine::ColliderNavGeometry>(1u << NameCode::LayerGround);
    ASSERT_TRUE(finder.Scan());
    Vector3 onMesh;
    // In the level's own terms this is (-5, 0, -10), on the 20 x 40 ground and well away from the
    // middle wall.
    EXPECT_TRUE(finder.SamplePosition({-5.0f, 0.0f, 90.0f}, 0.3f, onMesh));
    EXPECT_NEAR(onMesh.y, 0.0f, 0.3f);
    // The middle wall (6 x 1 around the level's origin) leaves no floor inside it.
    EXPECT_FALSE(finder.SamplePosition({0.0f, 0.0f, 100.0f}, 0.3f, onMesh));
}

TEST_F(LevelBuilderTest, AValueFunctionThatFailsIsLoggedAndTheRestIsBuilt) {
    // Works on a copy of the entry and registers it again under the same name. That must come
    // before the level is registered, so that the level is built with the throwing function.
    LevelTemplateEntry coin = *catalog_.Find("Coin");
    coin.apply = [](GameObject&, const LevelValues&) { throw std::runtime_error("no pickup here"); };
    catalog_.Register(coin);
    ASSERT_EQ(Register(kYard), "Yard");
    engine::LogCapture log;
    GameObject& level = Instantiate("Yard");
    EXPECT_TRUE(log.Contains("level 'Yard': the values of /coins/0 (Coin) could not all be applied: no pickup here"));
    // The second coin's function throws as well, yet its object is there, and so are entries of
    // other lists.
    EXPECT_NE(level.transform().Find("Coins/Coin#2"), nullptr);
    EXPECT_NE(level.transform().Find("Enemies/gate-guard"), nullptr);
}

}  // namespace
