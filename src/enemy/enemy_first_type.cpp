/*
 * Makes the enemy a standing guard: the sensor's trace and stop-trace calls switch isLookPlayer,
 * the state and the shield animation together, and the frame update turns the enemy while that
 * flag is set.
 */
#include "enemy/enemy_first_type.h"

void Enemy_FirstType::OnFrame() {
    EnemyController_Base::OnFrame();
    if (!isLookPlayer) return;
    FacePlayer();
}

void Enemy_FirstType::OnTrace() {
    // The sensor repeats this call every frame, so the rest runs once per change.
    if (enemyState == EnemyState::Trace) return;
    isLookPlayer = true;
    enemyState = EnemyState::Trace;
    if (EnemyAnimationController* animation = m_AnimationController.Get()) animation->SetDefense(true);
}

void Enemy_FirstType::OnStopTrace() {
    if (enemyState == EnemyState::Idel) return;
    isLookPlayer = false;
    enemyState = EnemyState::Idel;
    if (EnemyAnimationController* animation = m_AnimationController.Get()) animation->SetDefense(false);
}

void Enemy_FirstType::OnDead_Dart(const engine::Vector3& forcePosition) {
    EnemyController_Base::OnDead_Dart(forcePosition);
    isLookPlayer = false;
}

void Enemy_FirstType::OnDead_Explode() {
    EnemyController_Base::OnDead_Explode();
    isLookPlayer = false;
}
