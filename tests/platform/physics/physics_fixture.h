/*
 * Gives physics tests a world to build scenes in and a component that records contacts. The free
 * functions build pieces in whatever world they are handed, and PhysicsTest's methods do the same
 * in the fixture's own world, which googletest makes anew for each test. A test builds its scene,
 * calls Steps to let time pass, then reads velocities, transforms or the recorder's lists.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/engine_context.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_limits.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "support/test_world.h"

namespace physics_test {

// Records the contacts its object hears; optional actions run inside the callbacks.
class ContactRecorder : public engine::Behaviour {
public:
    // Names are copied, so they stay readable after the other object is gone; every callback adds
    // an entry, so an object that enters twice is listed twice.
    std::vector<std::string> triggers;  // names of the other colliders' objects
    std::vector<engine::Collision> collisions;
    std::vector<std::string> collisionTags;  // tags of the other colliders' objects
    // Runs after the contact is recorded, so the action finds it already in the list; left empty,
    // it is skipped.
    std::function<void(engine::Collider&)> onTrigger;
    std::function<void(const engine::Collision&)> onCollision;

protected:
    void OnTriggerEnter(engine::Collider& other) override {
        triggers.push_back(other.name());
        if (onTrigger) onTrigger(other);
    }
    void OnCollisionEnter(const engine::Collision& collision) override {
        collisions.push_back(collision);
        // A collision may have no object to ask for a tag; the placeholder keeps collisionTags as
        // long as collisions, so the same index means the same contact.
        collisionTags.push_back(collision.gameObject() ? collision.gameObject()->tag() : "<gone>");
        if (onCollision) onCollision(collision);
    }
};

// Scene pieces built in a given world; PhysicsTest builds them in its own.
inline engine::GameObject& MakeIn(testing_support::TestWorld& world, const std::string& name,
                                  const engine::Vector3& position) {
    engine::GameObject& object = world.Create(name);
    // Set before the callers add components, so colliders and bodies are added to an object
    // already in its place.
    object.transform().SetPosition(position);
    return object;
}
// A dynamic ball.
inline engine::GameObject& BallIn(testing_support::TestWorld& world, const std::string& name,
                                  const engine::Vector3& position, float radius = 0.25f) {
    engine::GameObject& ball = MakeIn(world, name, position);
    ball.AddComponent<engine::SphereCollider>(radius);
    ball.AddComponent<engine::RigidBody>();
    return ball;
}
// A static trigger box.
inline engine::GameObject& TriggerIn(testing_support::TestWorld& world, const std::string& name,
                                     const engine::Vector3& position,
                                     const engine::Vector3& size = engine::Vector3::one) {
    engine::GameObject& gate = MakeIn(world, name, position);
    gate.AddComponent<engine::BoxCollider>(size).SetTrigger(true);
    return gate;
}

// A fresh world stepped with 0.02 s frames: one physics step per frame.
class PhysicsTest : public ::testing::Test {
protected:
    testing_support::TestWorld world{0.02};

    engine::EngineContext& context() { return world.context(); }
    engine::PhysicsWorld& physics() { return engine::PhysicsWorld::Of(context()); }

    engine::GameObject& Make(const std::string& name, const engine::Vector3& position) {
        return MakeIn(world, name, position);
    }
    // A static floor whose top face is at y = 0.
    engine::GameObject& Ground(const std::string& name = "Ground") {
        // Centre at -0.5 plus half the height of 1 puts the top at 0; the floor reaches 20 either
        // way along x and z.
        engine::GameObject& ground = Make(name, {0.0f, -0.5f, 0.0f});
        ground.AddComponent<engine::BoxCollider>(engine::Vector3{40.0f, 1.0f, 40.0f});
        return ground;
    }
    engine::GameObject& DynamicBox(const std::string& name, const engine::Vector3& position, float mass = 1.0f) {
        engine::GameObject& box = Make(name, position);
        // The default box is a unit cube, so one at rest on Ground has its centre at y = 0.5.
        box.AddComponent<engine::BoxCollider>();
        box.AddComponent<engine::RigidBody>(mass);
        return box;
    }
    engine::GameObject& Ball(const std::string& name, const engine::Vector3& position, float radius = 0.25f) {
        return BallIn(world, name, position, radius);
    }
    engine::GameObject& Trigger(const std::string& name, const engine::Vector3& position,
                                const engine::Vector3& size = engine::Vector3::one) {
        return TriggerIn(world, name, position, size);
    }

    // Counts frames: 50 make one simulated second.
    void Steps(int count) { world.Step(count); }
};

}  // namespace physics_test
