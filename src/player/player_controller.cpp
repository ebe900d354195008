/*
 * Drives the ninja from input to throw to teleport. Releasing the joystick sets the attack flag,
 * the attack clip's event calls ShootDart, and a later press calls TelePort, which tweens the
 * ninja to the dart held in m_dart. That handle links the steps: it is filled by a throw and
 * emptied on arrival, on loss of range or by Init. OnCreate wires the callbacks, OnStart installs
 * the clip events they depend on, and Init, called through the level flow, puts everything back
 * for a level.
 */
#include "player/player_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/sound/game_sounds.h"
#include "framework/ani_event_code.h"
#include "framework/event_log.h"
#include "framework/name_code.h"
#include "framework/search_utils.h"
#include "level/file/level_message.h"
#include "level/game_manager.h"
#include "level/level_manager.h"
#include "platform/core/debug.h"
#include "platform/core/engine_context.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/math/quaternion.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_service.h"
#include "player/animator_controller.h"
#include "player/dart_player.h"
#include "pool/l_pool_manager.h"

using engine::Handle;
using engine::Vector3;

void PlayerController::OnCreate() {
    SingletonManager<PlayerController>::OnCreate();
    if (Instance() != this) return;  // a second player is on its way out
    engine::GameObject& self = gameObject();
    overlaps_.reserve(kOverlapRoom);
    m_aniController = self.GetComponent<PlayerAnimationController>();
    m_aniEvent = self.GetComponentInChildren<_AnimationEvent>(true);
    // The callbacks capture this handle instead of the bare pointer, so one that runs after the
    // player is gone finds null and does not touch a dead object.
    const Handle<PlayerController> me(this);
    if (engine::Joystick* stick = m_JoyStick.Get()) {
        stick->onMoveStart.Add(*this, [me] {
            if (PlayerController* p = me.Get()) p->StartMove();
        });
        stick->onMoveEnd.Add(*this, [me] {
            if (PlayerController* p = me.Get()) p->StopMove();
        });
    } else {
        engine::Debug::LogWarning("PlayerController on '" + name() + "': no joystick is set; nothing walks the ninja");
    }
    m_CharacterController = self.GetComponent<engine::CharacterMover>();
    m_LineRenderer = self.GetComponentInChildren<engine::LineRenderer>(true);
    SetMoveSpeed(kNormalSpeed);
    if (_AnimationEvent* receiver = m_aniEvent.Get()) {
        receiver->playerShootAction = [me] {
            if (PlayerController* p = me.Get()) p->ShootDart();
        };
        receiver->playerBeHurtFinishAction = [me] {
            if (PlayerController* p = me.Get()) p->BeHurtFinish();
        };
    }
    JoinLevelFlow();
}

void PlayerController::JoinLevelFlow() {
    // The hooks are set only if the level manager already exists when the player is created.
    LevelManager* levels = LevelManager::Instance();
    if (!levels) return;
    const Handle<PlayerController> me(this);
    levels->player.init = [me] {
        if (PlayerController* p = me.Get())
            p->Init();
        else
            engine::Debug::Log("PlayerSeam: the player controller is gone; nobody is reset for the level");
    };
    levels->player.playerWinFunc = [me](std::function<void()> onArrive) {
        if (PlayerController* p = me.Get())
            p->PlayerWinFunc(std::move(onArrive));
        else
            engine::Debug::Log("PlayerSeam: the player controller is gone; nobody walks to the level's end");
    };
}

void PlayerController::OnStart() {
    engine::Animator* animator = Ani();
    // These two events drive the receiver callbacks set in OnCreate: the one at 0.1 in the attack
    // clip ends in ShootDart, the one at 0.6 in the hurt clip in BeHurtFinish.
    AnimatorController::AddAnimatorEvent(animator, NameCode::Ani_Attack,
                                         AniEventMessage(kShootEventTime, AniEventCode::PlayerShoot));
    AnimatorController::AddAnimatorEvent(animator, NameCode::Ani_BeHurt,
                                         AniEventMessage(kBeHurtFinishTime, AniEventCode::PlayerBeHurtFinish));
    playerState = PlayerState::Idel;
    health = playerHealth;
    if (animator && m_Controller) animator->SetController(m_Controller);
    // SetLinePosition writes nothing until the line has these two points.
    if (engine::LineRenderer* line = m_LineRenderer.Get()) line->SetPositionCount(2);
}

void PlayerController::OnFrame() {
    const engine::Input& input = context().Service<engine::Input>();
    GameManager* game = GameManager::Instance();
    if (input.GetPointerDown()) {
        if (game) {
            game->isChangeTimeScale = false;
            game->isChangeCamera = false;
        }
        // Every press comes here, dart or not; TelePort itself turns away the presses that must do
        // nothing.
        TelePort();
    }
    // A held pointer clears this flag again each frame, so setting it while a finger is down does
    // not last; the camera flag is cleared only on the press.
    if (input.GetPointer() && game) game->isChangeTimeScale = false;
    Fall();
    SetLinePosition();
}

void PlayerController::Fall() {
    engine::CharacterMover* mover = m_CharacterController.Get();
    // The mover is off during a teleport, so the ninja does not sink on the way and starts any
    // later fall from rest.
    if (!mover || !mover->isActiveAndEnabled() || playerState == PlayerState::Dead) {
        fallSpeed_ = 0.0f;
        return;
    }
    // Only toward ground a little below: a ninja on the ground (the ray starts inside it) or over nothing stays.
    constexpr float kGravity = 9.81f;
    constexpr float kReach = 3.0f;
    const Vector3 feet = transform().position() + Vector3(0.0f, -0.01f, 0.0f);
    engine::RaycastHit hit;
    if (!engine::PhysicsWorld::Of(context()).Raycast(feet, Vector3::down, kReach, &hit, engine::PhysicsWorld::kAllLayers,
                                                     engine::QueryTriggers::Ignore) ||
        hit.distance <= 0.0f) {
        fallSpeed_ = 0.0f;
        return;
    }
    const float dt = context().time().deltaTime();
    fallSpeed_ += kGravity * dt;
    // The cap keeps the step from passing the ground; the added 0.01 is the gap between the
    // ninja's position and the start of the ray. From rest with a dt of 0.02 the speed becomes
    // 0.1962 and the drop about 0.0039.
    const float drop = std::min(fallSpeed_ * dt, hit.distance + 0.01f);
    if (mover->Move(Vector3(0.0f, -drop, 0.0f)) & engine::CollisionBelow) fallSpeed_ = 0.0f;
}

void PlayerController::Init() {
    health = playerHealth;
    playerState = PlayerState::Idel;
    // Nothing of the last level may carry on into this one: a teleport or the victory's turn under way would
    // move the ninja off its start point, and a dart left lying there would be thrown from where that level was.
    winning_ = false;
    engine::KillTweens(transform());
    ReturnDart();
    if (LevelManager* levels = LevelManager::Instance()) {
        const LevelMessage* message = levels->GetLevelMessage();
        if (const engine::Transform* start = message ? message->playerStartPos.Get() : nullptr)
            SetPlayerPosition(start->position());
        else
            engine::Debug::LogError("PlayerController: the level in play has no start point; the ninja stays where it is");
    }
    SetMat(mat_PlayerIdel);
    if (engine::Animator* animator = Ani()) {
        // Taking the controller off first makes the next call a real change even when m_Controller
        // is already running.
        animator->SetController(nullptr);
        animator->SetController(m_Controller);
    }
    // A teleport stopped above may have left the mover and the aim line off, and SetPlayerPosition
    // is skipped when the level has no start point, so both are switched on here in any case.
    SetMoverEnabled(true);
    SetMoveSpeed(kNormalSpeed);
    SetJoystickEnabled(true);
    ShowAimLine(true);
}

void PlayerController::SetMoveSpeed(float value) {
    m_MoveSpeed = value;
    if (engine::Joystick* stick = m_JoyStick.Get()) stick->speed = value;
}

void PlayerController::StartMove() {
    playerState = PlayerState::Run;
    isDown = true;
    // The earlier watch is stopped first, so two starts in a row do not leave two routines sharing
    // isDown.
    StopCoroutine(checkIsDown_);
    checkIsDown_ = StartCoroutine(CheckIsDown());
    if (PlayerAnimationController* ani = m_aniController.Get()) {
        ani->SetAttack(false);
        ani->SetRun(true);
    }
}

engine::Routine PlayerController::CheckIsDown() {
    // The routine runs on this behaviour and never resumes once it is gone.
    while (isDown) {
        // ShootDart clears the run flag, also when its throw began before the stick was taken up
        // again. The first time the flag is found off it is set once more, and clearing isDown
        // ends the loop after the next frame.
        if (PlayerAnimationController* ani = m_aniController.Get(); ani && !ani->GetAniBool(NameCode::Ani_Run)) {
            ani->SetRun(true);
            isDown = false;
        }
        co_await engine::NextFrame{};
    }
}

void PlayerController::StopMove() {
    playerState = PlayerState::Idel;
    // Ends CheckIsDown at its next resume, so it cannot set the run flag again after the stick is
    // released.
    isDown = false;
    // A stick let go because the victory walk took the controls throws nothing.
    if (winning_) return;
    // The run flag stays as it is here; ShootDart clears both flags once the dart is thrown.
    if (PlayerAnimationController* ani = m_aniController.Get()) ani->SetAttack(true);
}

void PlayerController::ShootDart() {
    if (GameManager* game = GameManager::Instance()) game->isChangeCamera = true;
    // A dart still held is thrown again from wherever it is. Only an empty handle takes one from
    // the pool, so shootPoint matters for fresh darts alone.
    if (!m_dart) {
        const engine::Transform* point = shootPoint.Get();
        const Vector3 at = point ? point->position() : transform().position();
        engine::GameObject& clone = LPoolManager::Release(NameCode::PoolDart_Player, at, engine::Quaternion::identity);
        m_dart = clone.GetComponent<Dart_Player>();
        if (!m_dart) {
            engine::Debug::LogError("PlayerController: the pool '" + std::string(NameCode::PoolDart_Player) +
                                    "' handed out '" + clone.name() + "', which is no Dart_Player; nothing is thrown");
            clone.SetActive(false);
            return;
        }
    }
    Dart_Player& dart = *m_dart.Get();
    dart.Shoot(transform().forward(), m_Force);
    PlayGameSound(GameSound::Throw);
    const Vector3 from = dart.transform().position();
    EventLog::Of(context()).Add("dart_thrown").Text("by", "player").Number("x", from.x).Number("z", from.z);
    if (PlayerAnimationController* ani = m_aniController.Get()) {
        ani->SetRun(false);
        ani->SetAttack(false);
    }
}

Vector3 PlayerController::ClearOfWalls(Vector3 target) {
    const engine::CharacterMover* mover = m_CharacterController.Get();
    if (!mover) return target;
    const Vector3 scale = transform().lossyScale();
    // The mover's sizes are brought to world scale by hand, the radius by the larger horizontal
    // factor. With a scale of (1, 2, 1.5), a radius of 0.5 becomes 0.75 and a height of 2 becomes
    // 4.
    const float radius = mover->radius() * std::max(std::abs(scale.x), std::abs(scale.z));
    const float height = mover->height() * std::abs(scale.y);
    auto inWall = [&](const Vector3& at) {
        // The feet and the waist: low walls (a canal's) count as well as high ones.
        for (const float up : {radius, std::max(radius, height * 0.5f)}) {
            overlaps_.clear();  // the query adds to the list
            // The sphere is a little smaller than the body, so a spot where the body merely
            // touches a wall still counts as clear.
            engine::PhysicsWorld::Of(context()).OverlapSphere(at + Vector3(0.0f, up, 0.0f), radius * 0.95f, overlaps_,
                                                              engine::PhysicsWorld::kAllLayers,
                                                              engine::QueryTriggers::Ignore);
            for (const engine::Collider* c : overlaps_)
                if (c->gameObject().CompareTag(NameCode::Wall)) return true;
        }
        return false;
    };
    if (!inWall(target)) return target;
    Vector3 back = transform().position() - target;
    // The search back is level, so the height of the target is kept.
    back.y = 0.0f;
    // The search goes no farther than the ninja's own place and at most 3 units.
    const float way = std::min(back.Magnitude(), 3.0f);
    // The ninja is already at the target's x and z, which leaves no direction to search in and
    // nothing to normalize.
    if (way <= 0.0f) return target;
    back = back.Normalized();
    constexpr float kStep = 0.05f;
    // Tries spots from the target toward the ninja and takes the first clear one. If the wall ends
    // 0.12 short of the target, 0.05 and 0.10 fail and 0.15 is returned.
    for (float short_ = kStep; short_ <= way; short_ += kStep)
        if (const Vector3 at = target + back * short_; !inWall(at)) return at;
    // No tested spot was clear, so the target is returned unchanged.
    return target;
}

void PlayerController::TelePort() {
    // The victory walk keeps the controls: a tap must neither stop the walk nor hand the controls back.
    if (!m_dart || playerState == PlayerState::Dead || winning_) return;
    engine::Transform& self = transform();
    // A second press during a teleport starts over from the current position; the old tween must
    // go first, or two would move the same transform.
    engine::KillTweens(self);
    const Vector3 dart = m_dart->transform().position();
    // Only x and z come from the dart. The ninja keeps its own height, however high the dart
    // flies.
    teleportTarget_ = ClearOfWalls({dart.x, self.position().y, dart.z});
    const Handle<PlayerController> me(this);
    const Handle<Dart_Player> flying = m_dart;
    engine::TweenPosition(self, teleportTarget_, moveTime)
        .OnStart([me] {
            PlayerController* p = me.Get();
            if (!p) return;
            const Vector3 target = p->teleportTarget_;
            EventLog::Of(p->context()).Add("teleport").Number("x", target.x).Number("z", target.z);
            p->ShowAimLine(false);
            if (engine::ParticleEffect* effect = p->particle_TelePort.Get()) effect->Play();
            PlayGameSound(GameSound::Teleport);
            // The tween writes the position directly, so the mover stays off until OnComplete.
            p->SetMoverEnabled(false);
        })
        .OnComplete([me, flying] {
            PlayerController* p = me.Get();
            if (!p) return;
            p->ShowAimLine(true);
            if (engine::ParticleEffect* effect = p->particle_TelePort.Get()) effect->Stop();
            p->SetMoverEnabled(true);
            // The dart reached is put away; one that went out of range meanwhile (or a new one thrown since) is not.
            if (p->m_dart && p->m_dart == flying) p->ReturnDart();
        });
}

void PlayerController::SetLinePosition() {
    engine::LineRenderer* line = m_LineRenderer.Get();
    if (!line || line->positionCount() < 2) return;
    // The line starts at its own object but follows the ninja's facing, which is also the
    // direction ShootDart throws in.
    const Vector3 from = line->transform().position();
    line->SetPosition(0, from);
    line->SetPosition(1, from + transform().forward() * kAimLength);
}

void PlayerController::SetPlayerPosition(const Vector3& target) {
    // As in the teleport, the transform is written while the mover is off. Afterwards the mover is
    // on, even if it was off before the call.
    SetMoverEnabled(false);
    transform().SetPositionAndRotation(target, engine::Quaternion::identity);
    SetMoverEnabled(true);
}

void PlayerController::SetMat(const std::shared_ptr<engine::Material>& mat) {
    auto* body = SearchUtils::LFirstOrDefault<engine::SkinnedMeshRenderer>(transform(), NameCode::Ninja);
    if (!body) {
        engine::Debug::LogWarning("PlayerController on '" + name() + "': no body renderer on a child named '" +
                                  std::string(NameCode::Ninja) + "'");
        return;
    }
    // The body is built of parts below "Ninja" that wear one material together.
    bodyParts_.clear();
    body->gameObject().GetComponentsInChildren(bodyParts_, true);
    for (engine::SkinnedMeshRenderer* part : bodyParts_) part->SetMaterial(mat);
    // The list holds bare pointers, which would dangle if a part were destroyed before the next
    // call.
    bodyParts_.clear();
}

// Dart_Player::OnFrame calls this and then stops the trail and deactivates the dart itself, so
// only the handle is dropped here.
void PlayerController::DartOutOfScreen() { m_dart.Reset(); }

void PlayerController::ReturnDart() {
    Dart_Player* dart = m_dart.Get();
    // Emptied before the null test, so a handle whose dart no longer exists is cleared as well.
    m_dart.Reset();
    if (!dart) return;
    dart->gameObject().SetActive(false);
    if (engine::ParticleEffect* trail = dart->m_Particle.Get()) trail->Stop();
}

engine::Animator* PlayerController::Ani() const {
    const PlayerAnimationController* ani = m_aniController.Get();
    // Null when either the wrapper or its animator is absent.
    return ani ? ani->m_Ani.Get() : nullptr;
}

void PlayerController::ShowAimLine(bool shown) {
    // Switches the line's whole game object, so whatever hangs below it is shown and hidden with
    // it.
    if (engine::LineRenderer* line = m_LineRenderer.Get()) line->gameObject().SetActive(shown);
}

void PlayerController::SetMoverEnabled(bool enabled) {
    if (engine::CharacterMover* mover = m_CharacterController.Get()) mover->SetEnabled(enabled);
}

void PlayerController::SetJoystickEnabled(bool enabled) {
    if (engine::Joystick* stick = m_JoyStick.Get()) stick->SetEnabled(enabled);
}
