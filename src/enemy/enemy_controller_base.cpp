/*
 * Runs an enemy from its start to its death. The distance sensor drives it through callbacks bound
 * in OnStart, and StartChase and StopChase turn those into agent speed, target and animation.
 * Death comes by dart, through the trigger, or by explosion; both ways pass through OnDead, which
 * counts the enemy out, silences the sensor, announces the death and drops the coin. After that
 * OnFrame waits and hides the object. Components are looked up once in OnCreate and may be absent,
 * so each use checks its handle.
 */
#include "enemy/enemy_controller_base.h"

#include "data/sound/game_sounds.h"
#include "data/sound/vibrator_manager.h"
#include "enemy/enemy_coin_drop.h"
#include "enemy/enemy_events.h"
#include "framework/event_center.h"
#include "framework/event_code.h"
#include "framework/name_code.h"
#include "framework/search_utils.h"
#include "level/file/level_entry_id.h"
#include "level/game_manager.h"
#include "level/level_manager.h"
#include "platform/anim/animator.h"
#include "platform/math/quaternion.h"
#include "platform/physics/ragdoll_controller.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/tween/transform_tweens.h"
#include "pool/l_pool_manager.h"

void EnemyController_Base::OnCreate() {
    enemyState = EnemyState::Idel;
    m_AnimationController = gameObject().GetComponent<EnemyAnimationController>();
    m_AniEvent = gameObject().GetComponentInChildren<_AnimationEvent>(true);
    m_CheckDistance = gameObject().GetComponent<CheckEnemyDistance>();
    m_Enemy = gameObject().GetComponentInChildren<Enemy_Base>(true);
    m_Setter = gameObject().GetComponent<engine::DestinationSetter>();
    m_PathAgent = gameObject().GetComponent<engine::PathAgent>();
    m_Collider = gameObject().GetComponent<engine::BoxCollider>();
    // Built with a level: the coin it drops once, dead, with the icon that coin flies to the counter, the
    // particle of the hit that kills it, and the arrow it may show while alive.
    if (LevelManager* levels = LevelManager::Instance()) {
        levels->NeedClones(NameCode::PoolCoin, 1);
        levels->NeedClones(NameCode::PoolUIMoney, 1);
        levels->NeedClones(LPoolManager::HitParticleKey(propType), 1);
        levels->NeedRoutine(SearchUtils::DelayHide({}, {}));
        if (m_CheckDistance) levels->NeedClones(NameCode::PoolUIArrow, 1);
    }
}

// Listening follows the active state: OnDisable removes the same object and method pair, so an
// enemy switched on again is not registered twice.
void EnemyController_Base::OnEnable() {
    if (EventCenter* events = EventCenter::Instance())
        events->AddEventListener(EventCode::PlayerDead, EventListener(this, &EnemyController_Base::OnPlayerDead));
}

void EnemyController_Base::OnDisable() {
    if (EventCenter* events = EventCenter::Instance())
        events->RemoveListener(EventCode::PlayerDead, EventListener(this, &EnemyController_Base::OnPlayerDead));
}

void EnemyController_Base::OnStart() {
    // Balanced by ReduceEnemyCount in OnDead. The isDead checks of both death paths keep one enemy
    // from being counted out twice.
    if (LevelManager* levels = LevelManager::Instance()) levels->AddEnemyCount();
    // A random turn about the vertical axis, so enemies do not all face the same way.
    transform().SetRotation(engine::Quaternion::Euler(0.0f, context().random().Range(-180.0f, 180.0f), 0.0f));
    BindSensor();
    if (engine::GameObject* replacement = replaceEnemy.Get()) {
        Enemy_Base::ReadyDeathBody(*replacement);
        replacement->SetActive(false);
    }
}

void EnemyController_Base::BindSensor() {
    CheckEnemyDistance* sensor = m_CheckDistance.Get();
    if (!sensor) return;
    // The callbacks live in the sensor, so they hold a handle, not a bare pointer, and do nothing
    // once this controller is gone.
    const engine::Handle<EnemyController_Base> self = this;
    sensor->traceCallBack = [self] {
        if (EnemyController_Base* e = self.Get()) e->OnTrace();
    };
    sensor->stopTraceCallBack = [self] {
        if (EnemyController_Base* e = self.Get()) e->OnStopTrace();
    };
    sensor->attackCallBack = [self] {
        if (EnemyController_Base* e = self.Get()) e->OnAttack();
    };
}

void EnemyController_Base::OnFrame() {
    if (enemyState != EnemyState::Dead) return;
    // Counted in unscaled time, so slowed or frozen time does not lengthen the wait. A wait that
    // is zero from the start hides the object in the first frame after the death.
    if (hideWaitTime > 0.0f) hideWaitTime -= context().time().unscaledDeltaTime();
    if (hideWaitTime <= 0.0f) gameObject().SetActive(false);
}

void EnemyController_Base::OnTriggerEnter(engine::Collider& other) {
    // Other colliders are ignored, and so is a second dart that arrives after the death.
    if (!other.gameObject().CompareTag(NameCode::Dart) || isDead()) return;
    ShowDartHit(other);
    // Switched off before the death is handled, so the body catches no further darts.
    SetTriggerEnabled(false);
    OnDead_Dart(other.transform().forward());
}

void EnemyController_Base::ShowDartHit(const engine::Collider& dart) {
    const engine::BoxCollider* box = m_Collider.Get();
    // The point of the box nearest to the dart stands in for the contact point; without a box the
    // effect appears at the enemy's position.
    const engine::Vector3 hitPoint = box ? box->ClosestPoint(dart.transform().position()) : transform().position();
    GameManager* game = GameManager::Instance();
    if (game) game->SpawnCollisionParticle(propType, hitPoint);
    VibratorManager::Trigger(static_cast<int>(HapticTypes::LightImpact));
    PlayGameSound(GameSound::HitEnemy);
    if (game) game->BulletTime();
}

void EnemyController_Base::SetTriggerEnabled(bool enabled) {
    if (engine::BoxCollider* box = m_Collider.Get()) box->SetEnabled(enabled);
}

// The dart's direction is not used here: the halves are blown apart from the enemy's own position.
void EnemyController_Base::OnDead_Dart(const engine::Vector3& /*forcePosition*/) {
    if (isDead()) return;
    // Must be set before OnDead, which passes the cause on to EnemyEvents::Died.
    deathCause = EnemyDeathCause::Dart;
    OnDead();
    if (Enemy_Base* pieces = m_Enemy.Get()) pieces->EnemyDead(transform().position(), e_Force);
}

void EnemyController_Base::OnDead_Explode() {
    if (isDead()) return;
    // Scaling to zero hides the normal model, whose place the replacement takes.
    if (Enemy_Base* pieces = m_Enemy.Get()) pieces->transform().SetLocalScale(engine::Vector3::zero);
    engine::GameObject* replacement = replaceEnemy.Get();
    if (replacement) replacement->SetActive(true);
    SetTriggerEnabled(false);
    OnDead();
    // Without a replacement the death is already complete: the enemy is counted out and its coin
    // dropped, and only the falling body is left out.
    if (!replacement) return;
    if (auto* skin = replacement->GetComponentInChildren<engine::SkinnedMeshRenderer>())
        SearchUtils::ChangeMatColor(skin->materials, Enemy_Base::kDeadGrey);
    if (auto* ragdoll = replacement->GetComponentInChildren<engine::RagdollController>())
        ragdoll->SetState(engine::RagdollState::Active);
    if (auto* animator = replacement->GetComponentInChildren<engine::Animator>())
        animator->CrossFade(NameCode::Ani_Falling, 0.01f);
    RaiseReplacement();
}

void EnemyController_Base::RaiseReplacement() {
    engine::GameObject* replacement = replaceEnemy.Get();
    if (!replacement) return;
    engine::Transform& t = replacement->transform();
    // The target is the present height plus kReplaceRise, so the rise is relative to where the
    // body stands.
    engine::TweenPositionAxis(t, engine::Axis::Y, t.position().y + kReplaceRise, kReplaceRiseSeconds);
}

void EnemyController_Base::OnDead() {
    SearchUtils::ChangeLayer(transform(), NameCode::LayerProp);
    if (LevelManager* levels = LevelManager::Instance()) levels->ReduceEnemyCount();
    // Set before the event and the coin, so code that runs from either already sees a dead enemy.
    enemyState = EnemyState::Dead;
    CheckEnemyDistance* sensor = m_CheckDistance.Get();
    if (sensor) {
        // Stops the sensor's callbacks and keeps it from taking a new arrow; hiding the arrow
        // already shown is a separate step.
        sensor->isDead = true;
        sensor->HideUIArrow();
    }
    SetAgentSpeed(0.0f);
    EnemyEvents::Died(*this, deathCause);
    EnemyCoinDrop(*this, transform().position());
}

void EnemyController_Base::OnPlayerDead() {
    CheckEnemyDistance* sensor = m_CheckDistance.Get();
    // The sensor keeps its reference to the hidden arrow, so it does not take another in the next
    // frame, although its arrow handling goes on after the player's death.
    if (sensor) sensor->HideUIArrow();
    SetAgentSpeed(0.0f);
    // Ends the trace, stop and attack callbacks, so nothing sets the enemy moving again through
    // the sensor.
    if (sensor) sensor->playerLive = false;
    if (EnemyAnimationController* animation = m_AnimationController.Get()) {
        animation->SetAttack(false);
        animation->SetRun(false);
        animation->SetDefense(false);
        animation->SetShoot(false);
    }
}

// The sensor finds the player in its own start step, so this is null before that, as it is without
// a sensor or a player.
engine::Transform* EnemyController_Base::Player() const {
    const CheckEnemyDistance* sensor = m_CheckDistance.Get();
    return sensor ? sensor->player.Get() : nullptr;
}

void EnemyController_Base::SetAgentSpeed(float speed) {
    if (engine::PathAgent* agent = m_PathAgent.Get()) agent->SetMaxSpeed(speed);
}

// An object without a LevelEntryId is known by its own name.
std::string_view EnemyController_Base::EntryId() const {
    if (const auto* id = gameObject().GetComponent<LevelEntryId>()) return id->id;
    return name();
}

void EnemyController_Base::StartChase() {
    // The sensor repeats its trace call every frame in range, so this return makes the change
    // happen once. An attack in progress is not broken off.
    if (enemyState == EnemyState::Trace || enemyState == EnemyState::Attack) return;
    SetAgentSpeed(tarceSpeed);
    enemyState = EnemyState::Trace;
    // The target may be null when there is no player.
    if (engine::DestinationSetter* setter = m_Setter.Get()) setter->SetTarget(Player());
    if (EnemyAnimationController* animation = m_AnimationController.Get()) animation->SetRun(true);
}

void EnemyController_Base::StopChase() {
    // The sensor also repeats its stop call every frame out of range. An idle enemy has nothing to
    // stop, and an attacking one has to leave Attack by other means.
    if (enemyState == EnemyState::Idel || enemyState == EnemyState::Attack) return;
    SetAgentSpeed(0.0f);
    enemyState = EnemyState::Idel;
    if (EnemyAnimationController* animation = m_AnimationController.Get()) animation->SetRun(false);
    // Clearing the target leaves the agent nothing to follow, besides its speed of zero.
    if (engine::DestinationSetter* setter = m_Setter.Get()) setter->SetTarget(nullptr);
}

void EnemyController_Base::FacePlayer() {
    // Without a player the enemy keeps its present rotation.
    if (engine::Transform* player = Player()) transform().LookAt(*player);
}
