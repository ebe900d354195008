/*
 * Runs the melee cycle: the sensor's calls start a chase or a strike, and the blow itself is
 * decided later, when the event on the attack clip calls OnAttackCompleted. OnCreate sets the clip
 * name and the receiver's action, and OnStart then places the event on that clip.
 */
#include "enemy/enemy_second_type.h"

#include "enemy/player_link.h"
#include "framework/ani_event_code.h"
#include "framework/name_code.h"
#include "player/animator_controller.h"

void Enemy_SecondType::OnCreate() {
    EnemyController_Base::OnCreate();
    clipName = std::string(NameCode::Ani_Attack);
    if (_AnimationEvent* receiver = m_AniEvent.Get()) {
        const engine::Handle<Enemy_SecondType> self = this;
        receiver->secondTypeEnemyAttackAction = [self] {
            if (Enemy_SecondType* e = self.Get()) e->OnAttackCompleted();
        };
    }
}

void Enemy_SecondType::OnStart() {
    EnemyController_Base::OnStart();
    if (EnemyAnimationController* animation = m_AnimationController.Get())
        AnimatorController::AddAnimatorEvent(animation->m_Ani.Get(), clipName,
                                             AniEventMessage(insertClipTime, AniEventCode::SecondTypeEnemyAttack));
}

void Enemy_SecondType::OnTrace() { StartChase(); }

void Enemy_SecondType::OnStopTrace() { StopChase(); }

void Enemy_SecondType::OnAttack() {
    // Comes before the state test, so the enemy keeps turning during a strike while the animation
    // is started once.
    FacePlayer();
    if (enemyState == EnemyState::Attack) return;
    enemyState = EnemyState::Attack;
    SetAgentSpeed(0.0f);
    if (EnemyAnimationController* animation = m_AnimationController.Get()) animation->SetAttack(true);
}

void Enemy_SecondType::OnAttackCompleted() {
    if (enemyState == EnemyState::Dead) return;
    if (EnemyAnimationController* animation = m_AnimationController.Get()) animation->SetAttack(false);
    // Without this, StartChase and OnAttack would both refuse the next sensor call.
    enemyState = EnemyState::Idel;
    const CheckEnemyDistance* sensor = m_CheckDistance.Get();
    // Measured at the event, not at the start of the strike: a player now 1.4 away is hurt, one at
    // exactly 1.5 is not.
    if (sensor && sensor->player && sensor->Distance() < kStrikeReach) PlayerLink::PlayerBeBurt(context(), m_Damage);
}

void Enemy_SecondType::OnDead_Dart(const engine::Vector3& forcePosition) {
    EnemyController_Base::OnDead_Dart(forcePosition);
}
