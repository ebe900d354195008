#pragma once

#include "framework/base_behaviour.h"
#include "platform/core/handle.h"
#include "platform/math/vector3.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "props/base_rotation.h"

// A projectile flown by physics: a throw zeroes its rigid body's motion and gives it one impulse. Its model
// spins by itself (a BaseRotation below it); the kinds differ in what a contact does to them.
class Dart : public BaseBehaviour {
public:
    // Found on creation.
    engine::Handle<BaseRotation> m_Rot;
    engine::Handle<engine::RigidBody> m_Rg;
    // Set on the template: dealt by an enemy dart to the player, by the player's dart to an enemy that counts health.
    int damage = 1;

    // Stops the dart and pushes it along `direction` with an impulse of `force` (a speed of force / mass along a
    // unit direction). Its rotation is left as it is.
    virtual void Shoot(const engine::Vector3& direction, float force);

protected:
    void OnCreate() override;
    void OnCollisionEnter(const engine::Collision& collision) override = 0;
};
