#pragma once

#include <string>
#include <string_view>

#include "enemy/check_enemy_distance.h"
#include "enemy/enemy_base.h"
#include "enemy/enemy_death_cause.h"
#include "framework/base_behaviour.h"
#include "framework/game_types.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/math/vector3.h"
#include "platform/nav/destination_setter.h"
#include "platform/nav/path_agent.h"
#include "platform/physics/box_collider.h"
#include "player/_animation_event.h"
#include "player/enemy_animation_controller.h"

// What every enemy shares: its state, counting itself into the level, the reaction to the player's death, death
// by the player's dart and by an explosion or a flying wall piece, and hiding a while after death. The four
// enemy types derive from it and answer the distance sensor's trace, stop-trace and attack calls, which come
// every frame their condition holds.
class EnemyController_Base : public BaseBehaviour {
public:
    static constexpr float kReplaceRise = 3.0f;         // how far the replacement body is lifted
    static constexpr float kReplaceRiseSeconds = 0.6f;  // in this time

    EnemyState enemyState = EnemyState::Idel;
    PropType propType = PropType::Enemy;
    engine::Handle<EnemyAnimationController> m_AnimationController;
    engine::Handle<_AnimationEvent> m_AniEvent;
    engine::Handle<CheckEnemyDistance> m_CheckDistance;
    engine::Handle<Enemy_Base> m_Enemy;
    engine::Handle<engine::DestinationSetter> m_Setter;
    engine::Handle<engine::PathAgent> m_PathAgent;
    engine::Handle<engine::BoxCollider> m_Collider;  // the trigger the player's darts enter
    int m_Damage = 1;
    float e_Force = 8.0f;
    float tarceSpeed = 3.0f;
    float insertClipTime = 0.3f;
    bool isInsertFunc = true;
    std::string clipName;
    float hideWaitTime = 3.0f;  // real seconds from death until the enemy is hidden
    engine::Handle<engine::GameObject> replaceEnemy;
    // Set before OnDead_Explode by a caller that kills otherwise than by an explosion (a flying wall piece).
    EnemyDeathCause deathCause = EnemyDeathCause::Explosion;

    virtual void OnAttackCompleted() = 0;
    // Death by an explosion or a fast wall piece: the model is swapped for the ragdoll replacement, which greys,
    // falls and is lifted. An enemy that is dead already is left alone.
    virtual void OnDead_Explode();
    bool isDead() const { return enemyState == EnemyState::Dead; }

    // The class name of the enemy type, as the event log gives it.
    virtual std::string_view TypeName() const = 0;
    // The level file's id of this enemy, or its object's name.
    std::string_view EntryId() const;

protected:
    void OnEnable() override;
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;
    virtual void OnTrace() = 0;
    virtual void OnStopTrace() = 0;
    virtual void OnAttack() = 0;
    // Death by the player's dart; `forcePosition` is the dart's forward direction (unused).
    virtual void OnDead_Dart(const engine::Vector3& forcePosition);
    // The bookkeeping of every death.
    virtual void OnDead();
    virtual void OnPlayerDead();
    void OnDisable() override;

    // The player's transform as the sensor holds it, or null.
    engine::Transform* Player() const;
    // The agent's max speed, when there is an agent.
    void SetAgentSpeed(float speed);
    // The hit of a player dart: the particle at the point of the trigger nearest the dart, a light haptic, the
    // slow motion.
    void ShowDartHit(const engine::Collider& dart);
    void SetTriggerEnabled(bool enabled);
    // The chase of the types that move. Unless tracing or attacking already: the agent at trace speed toward the
    // player, state Trace, "Run" on.
    void StartChase();
    // Unless standing or attacking: the agent stopped, state Idel, "Run" off, the destination cleared.
    void StopChase();
    void FacePlayer();

private:
    // Hands the sensor's three calls to this enemy's trace, stop-trace and attack.
    void BindSensor();
    void RaiseReplacement();
};
