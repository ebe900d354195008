#pragma once

#include "enemy/enemy_controller_base.h"

// The melee fighter: it runs at the player, stops within attack distance and strikes with its blade; the
// strike lands when the attack clip reaches its event and the player is still closer than kStrikeReach.
class Enemy_SecondType : public EnemyController_Base {
public:
    static constexpr float kStrikeReach = 1.5f;

    void OnAttackCompleted() override;
    std::string_view TypeName() const override { return "Enemy_SecondType"; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnTrace() override;
    void OnStopTrace() override;
    void OnAttack() override;
    void OnDead_Dart(const engine::Vector3& forcePosition) override;
};
