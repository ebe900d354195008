#pragma once

#include "framework/base_behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/routine/routine.h"

// The two death halves of an enemy killed by a dart: an upper and a lower ragdoll, hidden below this behaviour's
// object until the death, then shown in its place, greyed, falling and blown apart and upward by an explosion at
// the enemy's position.
class Enemy_Base : public BaseBehaviour {
public:
    static constexpr float kPushRadius = 3.0f;
    static constexpr float kPushUpwards = 100.0f;
    static constexpr float kPushWait = 0.01f;  // scaled seconds between the falling animation and the push
    static constexpr float kHideSeconds = 1.0f;
    static constexpr engine::Color kDeadGrey{0.5f, 0.5f, 0.5f, 1.0f};

    engine::Handle<engine::GameObject> ninja_Dead_Up;
    engine::Handle<engine::GameObject> ninja_Dead_Down;

    // Shows both halves where they stand, hides the enemy's own model and pushes the halves away from
    // `direction` (the centre of the explosion) with `force`.
    virtual void EnemyDead(const engine::Vector3& direction, float force);
    // The push of one half: its falling animation, a short wait, then the explosion on its bodies.
    virtual engine::Routine EnemyAddForce(engine::Handle<engine::GameObject> obj, engine::Vector3 direction,
                                          float force);
    // Shrinks both halves away in 1 s and then hides this object.
    void EnemyDeadHide();
    // Readies a death body built hidden (a half, the replacement body) while its level is made: its ragdoll
    // follows the animation and knows its bodies, its animator has bound its parts, so the death binds nothing.
    static void ReadyDeathBody(engine::GameObject& body);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void ShowHalf(engine::GameObject& half, const engine::Vector3& direction, float force);
};
