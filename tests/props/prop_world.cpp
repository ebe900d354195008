/*
 * Builds a one-level game whose level callback places the wanted templates under the level's root,
 * and finds them again by the names given there. The constructor also builds and steps the game,
 * so the other methods can count on a current level.
 */
#include "prop_world.h"

#include "framework/name_code.h"
#include "level/level_manager.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"

PropWorld::PropWorld(std::vector<Placed> placed)
    : game_(1,
            [placed](engine::GameObject& root, int) {
                for (std::size_t i = 0; i < placed.size(); ++i) {
                    engine::GameObject& o = root.context().Instantiate(placed[i].templateName, &root.transform());
                    // Get() searches for this name, since several objects may come from one
                    // template.
                    o.SetName("Placed" + std::to_string(i));
                    o.transform().SetLocalPosition(placed[i].at);
                }
            }),
      count_(placed.size()) {
    game_.Build();
    game_.Step(2);
}

engine::GameObject& PropWorld::Get(std::size_t index) {
    engine::GameObject* level = game_.levels().CurrentLevel();
    // The index must be below the number placed, as the result of Find is used unchecked.
    return level->transform().Find("Placed" + std::to_string(index))->gameObject();
}

engine::Vector3 PropWorld::Level(const engine::Vector3& at) {
    return game_.levels().CurrentLevel()->transform().TransformPoint(at);
}

engine::GameObject& PropWorld::Throw(const engine::Vector3& from, const engine::Vector3& velocity) {
    engine::GameObject& dart = context().CreateObject("TestDart");
    dart.SetTag(std::string(NameCode::Dart));
    dart.transform().SetPosition(from);
    dart.AddComponent<engine::SphereCollider>(0.15f);
    auto& body = dart.AddComponent<engine::RigidBody>(0.2f);
    body.SetUseGravity(false);
    // Without this a fast ball could pass through a thin collider between two steps.
    body.SetContinuousCollision(true);
    body.SetVelocity(velocity);
    return dart;
}

bool PropWorld::StepUntilHidden(std::size_t index) {
    engine::GameObject& o = Get(index);
    return game_.world().StepUntil([&] { return !o.activeSelf(); }, 1.0);
}
