#pragma once

#include <string_view>

#include "enemy/enemy_controller_base.h"
#include "platform/core/handle.h"
#include "platform/core/transform.h"

// The thrower: it runs at the player like the melee fighter, and within attack distance stops and throws darts
// at it, one per pass of its throw clip, for as long as the player stays within reach.
class Enemy_ThirdType : public EnemyController_Base {
public:
    engine::Handle<engine::Transform> shootDartPoint;  // where its darts appear
    float m_Force = 8.0f;                              // the impulse its darts get
    // The most of its darts in the air at once: one a pass of its 0.8 s throw clip, each flying up to 3 s.
    int dartsInFlight = 4;

    void OnAttackCompleted() override;
    std::string_view TypeName() const override { return "Enemy_ThirdType"; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnTrace() override;
    void OnStopTrace() override;
    void OnAttack() override;
    // Throws one dart from the pool `poolKey` along the enemy's facing.
    void ThrowDart(std::string_view poolKey);
    // The pool its darts come from.
    virtual std::string_view DartPool() const;
};
