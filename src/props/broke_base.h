#pragma once

#include <vector>

#include "framework/base_behaviour.h"
#include "framework/game_types.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"

// A prop a player dart breaks (a box, and the base of the barrel and the wall). The intact version is this
// object; the broken version `brokenObj`, hidden until then, holds the pieces. On the first dart: the hit
// particle, a light haptic, the slow motion, the area effect (a push on every body within `_radius` and the rise
// of the coins there), then the pieces replace the prop and are thrown, each dissolving after a random wait.
class Broke_Base : public BaseBehaviour {
public:
    static constexpr float kPushSpread = 5.0f;  // each nearby body's push lies within this of `forceAtOther`

    engine::Handle<engine::GameObject> brokenObj;
    float m_Force = 0.0f;        // not read
    float m_Radius = 5.0f;       // the radius of the push each nearby body receives
    std::vector<engine::Handle<engine::BoxCollider>> m_Colliders;  // the pieces' box colliders
    PropType propType = PropType::Box;
    bool isRandomRot = false;
    float dissolveMinTime = 1.5f;
    float dissolveMaxTime = 3.0f;
    float forceAtOther = 12.0f;
    float _radius = 3.0f;  // the sphere searched around the prop on breaking

    // What a player dart striking the prop at `dartPosition` does; only the first time.
    virtual void Break(const engine::Vector3& dartPosition);
    // The area effect of breaking.
    virtual void CollisionOther();
    // Throws the pieces of the broken version.
    virtual void AddForce();
    void IsEnableCollider(bool enabled);
    // Whether a dart broke the prop.
    bool broken() const { return broken_; }

protected:
    void OnCreate() override;
    void OnStart() override;
    // A dart breaks the prop; nothing else touches it.
    void OnCollisionEnter(const engine::Collision& collision) override;

    // The broken version in the prop's place: shown and moved to the prop's parent; the prop hidden.
    void ShowBroken();
    // The colliders found around the prop, for this callback only.
    const std::vector<engine::Collider*>& Around();

    bool broken_ = false;

    // Room for the colliders found around a breaking prop, given when it is built.
    static constexpr std::size_t kAroundRoom = 32;

private:
    std::vector<engine::Collider*> around_;
    std::vector<engine::Handle<engine::Collider>> pushed_;  // Around() as handles, for the area effect
};
