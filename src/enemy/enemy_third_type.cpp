/*
 * Runs the throwing cycle: the sensor's attack call stops the enemy and starts the throw
 * animation, and the event on that clip releases the dart through OnAttackCompleted and ThrowDart.
 * The state then falls back to Idel, so the next sensor call can begin another throw or a chase.
 * OnCreate also announces to the level how many pooled objects and routines the darts need.
 */
#include "enemy/enemy_third_type.h"

#include "enemy/enemy_events.h"
#include "enemy/player_link.h"
#include "framework/ani_event_code.h"
#include "framework/name_code.h"
#include "framework/search_utils.h"
#include "level/level_manager.h"
#include "platform/math/quaternion.h"
#include "player/animator_controller.h"
#include "pool/l_pool_manager.h"

void Enemy_ThirdType::OnCreate() {
    EnemyController_Base::OnCreate();
    clipName = std::string(NameCode::Ani_Shoot);
    if (_AnimationEvent* receiver = m_AniEvent.Get()) {
        // The action keeps a handle and resolves it on each call, so an event that finds no enemy
        // does nothing.
        const engine::Handle<Enemy_ThirdType> self = this;
        receiver->thirdTypeEnemyAttackAction = [self] {
            if (Enemy_ThirdType* e = self.Get()) e->OnAttackCompleted();
        };
    }
    // Its darts in flight, each with the particle of the player's dart striking it.
    if (LevelManager* levels = LevelManager::Instance()) {
        // DartPool is virtual, so a derived type reserves clones of its own dart here. With
        // dartsInFlight at 4 that makes four darts, four particles and four routines.
        levels->NeedClones(DartPool(), dartsInFlight);
        levels->NeedClones(LPoolManager::HitParticleKey(PropType::EnmeyDart), dartsInFlight);
        for (int i = 0; i < dartsInFlight; ++i) levels->NeedRoutine(SearchUtils::DelayHide({}, {}));
    }
}

std::string_view Enemy_ThirdType::DartPool() const { return NameCode::PoolDart_Enemy; }

void Enemy_ThirdType::OnStart() {
    EnemyController_Base::OnStart();
    if (EnemyAnimationController* animation = m_AnimationController.Get())
        AnimatorController::AddAnimatorEvent(animation->m_Ani.Get(), clipName,
                                             AniEventMessage(insertClipTime, AniEventCode::ThirdTypeEnemyAttack));
}

void Enemy_ThirdType::OnTrace() { StartChase(); }

void Enemy_ThirdType::OnStopTrace() { StopChase(); }

void Enemy_ThirdType::OnAttack() {
    FacePlayer();
    SetAgentSpeed(0.0f);
    // Set without a state test, unlike the melee strike: repeated calls just write the same values
    // until ThrowDart clears them.
    enemyState = EnemyState::Attack;
    if (EnemyAnimationController* animation = m_AnimationController.Get()) animation->SetShoot(true);
}

void Enemy_ThirdType::OnAttackCompleted() {
    if (enemyState == EnemyState::Dead) return;
    ThrowDart(DartPool());
}

void Enemy_ThirdType::ThrowDart(std::string_view poolKey) {
    const engine::Transform* point = shootDartPoint.Get();
    // Without a throwing point the dart starts at the enemy's own position.
    const engine::Vector3 from = point ? point->position() : transform().position();
    engine::GameObject& dart = LPoolManager::Release(poolKey, from, engine::Quaternion::identity);
    // The direction is the enemy's facing, not that of the throwing point, which gives only the
    // position.
    PlayerLink::ShootDart(dart, transform().forward(), m_Force);
    EnemyEvents::DartThrown(*this, from);
    if (EnemyAnimationController* animation = m_AnimationController.Get()) {
        animation->SetShoot(false);
        animation->SetRun(false);
    }
    enemyState = EnemyState::Idel;
}
