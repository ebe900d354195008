#include <gtest/gtest.h>

#include <string>

#include "../level/game_world.h"
#include "framework/name_code.h"
#include "level/level_manager.h"
#include "platform/nav/path_finder.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "props/broke_base.h"

namespace {

using engine::Vector3;

// A level of one floor, 30 m across, and a prop of the given template standing 6 m in front of the start.
class PropOnTheFloor {
public:
    explicit PropOnTheFloor(std::string templateName)
        : game_(1, [templateName](engine::GameObject& root, int) {
              engine::GameObject& floor = root.context().CreateObject("Floor", &root.transform());
              floor.SetLayer(NameCode::LayerGround);
              floor.transform().SetLocalPosition({0, -0.5f, 0});
              floor.AddComponent<engine::BoxCollider>().SetSize({30, 1, 30});
              engine::GameObject& prop = root.context().Instantiate(templateName, &root.transform());
              prop.SetName("Prop");
              prop.transform().SetLocalPosition({0, 0, 6});
          }) {
        game_.Build();
        game_.Step(2);
    }

    engine::PathFinder& paths() { return game_.context().Service<engine::PathFinder>(); }
    engine::GameObject& prop() { return game_.levels().CurrentLevel()->transform().Find("Prop")->gameObject(); }
    // Whether the ground where the prop stands is walked on.
    bool Walkable() {
        Vector3 found;
        const Vector3 at = prop().transform().position();
        return paths().SamplePosition({at.x, at.y, at.z}, 0.1f, found);
    }
    // A dart thrown at the prop from 2 m in front of it; false if it did not break within a second.
    bool Break() {
        engine::GameObject& dart = game_.context().CreateObject("TestDart");
        dart.SetTag(std::string(NameCode::Dart));
        dart.transform().SetPosition(prop().transform().position() + Vector3{0, 0.5f, -2});
        dart.AddComponent<engine::SphereCollider>(0.15f);
        auto& body = dart.AddComponent<engine::RigidBody>(0.2f);
        body.SetUseGravity(false);
        body.SetContinuousCollision(true);
        body.SetVelocity({0, 0, 12});
        engine::GameObject& target = prop();
        return game_.world().StepUntil([&] { return !target.activeSelf(); }, 1.0);
    }
    GameWorld& game() { return game_; }

private:
    GameWorld game_;
};

class BrokenProp : public testing::TestWithParam<const char*> {};

TEST_P(BrokenProp, OpensItsGroundOnceAndTheRestartedLevelHasItBack) {
    PropOnTheFloor level(GetParam());
    ASSERT_TRUE(level.paths().hasMesh());
    EXPECT_FALSE(level.Walkable());
    const std::uint64_t before = level.paths().revision();

    ASSERT_TRUE(level.Break());
    // The break and the frame's navigation step came in the same frame.
    EXPECT_EQ(level.paths().revision(), before + 1);
    EXPECT_TRUE(level.Walkable());
    level.game().Step(30);
    EXPECT_EQ(level.paths().revision(), before + 1) << "the flying pieces changed nothing";

    level.game().levels().ReStartLevel();
    level.game().Step(2);
    ASSERT_TRUE(level.prop().activeSelf());
    EXPECT_FALSE(level.Walkable());
}

INSTANTIATE_TEST_SUITE_P(Props, BrokenProp, testing::Values("Broke_Wall", "Broke_Box", "Broke_Oil"),
                         [](const testing::TestParamInfo<const char*>& param) {
                             std::string name = param.param;
                             std::erase(name, '_');
                             return name;
                         });

}  // namespace
