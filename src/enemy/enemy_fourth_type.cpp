/*
 * Adds health and a flinch to the inherited chase and throw. A dart entering the trigger lowers
 * the health and leads either to the flinch or to death. The flinch ends through an event placed
 * on the hurt clip in OnStart and answered by the action set in OnCreate, which resumes whatever
 * enemyState asks for.
 */
#include "enemy/enemy_fourth_type.h"

#include "enemy/enemy_events.h"
#include "enemy/player_link.h"
#include "framework/ani_event_code.h"
#include "framework/name_code.h"
#include "player/animator_controller.h"

void Enemy_FourthType::OnCreate() {
    Enemy_ThirdType::OnCreate();
    if (_AnimationEvent* receiver = m_AniEvent.Get()) {
        const engine::Handle<Enemy_FourthType> self = this;
        receiver->fourthTypeEnemyBeHurtAction = [self] {
            if (Enemy_FourthType* e = self.Get()) e->OnBeHurtCompleted();
        };
    }
}

void Enemy_FourthType::OnStart() {
    Enemy_ThirdType::OnStart();
    if (EnemyAnimationController* animation = m_AnimationController.Get())
        AnimatorController::AddAnimatorEvent(
            animation->m_Ani.Get(), NameCode::Ani_BeHurt,
            AniEventMessage(kBeHurtFinishTime, AniEventCode::FourthTypeEnemyBeHurtFinish));
}

void Enemy_FourthType::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag(NameCode::Dart) || isDead()) return;
    ShowDartHit(other);
    // With health 3 and darts of damage 1, two hits leave 2 and 1 and cause a flinch; the third
    // leaves 0 and kills.
    m_Health -= PlayerLink::DartDamage(other.gameObject());
    if (m_Health > 0) {
        EnemyEvents::Hit(*this, m_Health);
        BeHurt();
        return;
    }
    // Goes off before the death handling, so that no further dart enters a dying enemy.
    SetTriggerEnabled(false);
    OnDead_Dart(other.transform().forward());
}

void Enemy_FourthType::BeHurt() {
    SetAgentSpeed(0.0f);
    if (EnemyAnimationController* animation = m_AnimationController.Get()) animation->SetTrigger(NameCode::Ani_BeHurt);
}

void Enemy_FourthType::OnBeHurtCompleted() {
    EnemyAnimationController* animation = m_AnimationController.Get();
    if (!animation) return;
    switch (enemyState) {
        case EnemyState::Idel:
            animation->AniCrossFade(NameCode::Ani_Idel, 0.01f);
            break;
        case EnemyState::Trace:
            // BeHurt set the speed to zero, so the chase needs it back; an attacking enemy stands
            // anyway and keeps zero.
            SetAgentSpeed(tarceSpeed);
            animation->AniCrossFade(NameCode::Ani_Run, 0.01f);
            break;
        case EnemyState::Attack:
            animation->SetRun(true);
            animation->AniCrossFade(NameCode::Ani_Attack, 0.01f);
            break;
        case EnemyState::Dead:
            break;
    }
}

void Enemy_FourthType::OnAttackCompleted() {
    if (enemyState == EnemyState::Dead) return;
    ThrowDart(DartPool());
}

std::string_view Enemy_FourthType::DartPool() const { return NameCode::PoolDart_Enemy_Biggest; }
