#pragma once

#include "enemy/enemy_controller_base.h"

// The guard: it never moves; once the player is within trace distance it turns to face it with its shield
// raised ("Defense"), and it never attacks.
class Enemy_FirstType : public EnemyController_Base {
public:
    bool isLookPlayer = false;

    void OnDead_Explode() override;
    void OnAttackCompleted() override {}
    std::string_view TypeName() const override { return "Enemy_FirstType"; }

protected:
    void OnFrame() override;
    void OnTrace() override;
    void OnStopTrace() override;
    void OnAttack() override {}
    void OnDead_Dart(const engine::Vector3& forcePosition) override;
};
