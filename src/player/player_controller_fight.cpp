// The end of a fight for the ninja: damage with a knockback, death, and the victory walk.
#include <string>

#include "data/sound/game_sounds.h"

#include "framework/event_center.h"
#include "framework/event_code.h"
#include "framework/event_log.h"
#include "framework/name_code.h"
#include "framework/search_utils.h"
#include "level/file/level_message.h"
#include "level/level_manager.h"
#include "platform/core/debug.h"
#include "platform/core/engine_context.h"
#include "platform/core/game_object.h"
#include "platform/math/quaternion.h"
#include "platform/tween/sequence.h"
#include "platform/tween/transform_tweens.h"
#include "player/player_controller.h"
#include "ui/ui_manager.h"

using engine::Handle;
using engine::Vector3;

namespace {

// Shows one of the UI manager's end panels, if there is a UI manager and it has that panel.
void ShowPanel(engine::Handle<engine::GameObject> UIManager::*panel, const char* what) {
    // The panel comes in as a pointer to member, so its handle is read only when the panel is due.
    // A missing manager or an empty handle ends in a logged error, not a crash.
    UIManager* ui = UIManager::instance.Get();
    engine::GameObject* shown = ui ? (ui->*panel).Get() : nullptr;
    if (shown)
        shown->SetActive(true);
    else
        engine::Debug::LogError(std::string("PlayerController: there is no ") + what + " panel to show");
}

}  // namespace

// Health 3 with damage 5 becomes -2 and goes to OnDead, which skips the hurt log, sound and
// knockback; with damage 1 it becomes 2 and gets them all. If health is already zero or less in a
// state other than Dead, nothing is subtracted and only the hurt reaction runs.
void PlayerController::PlayerBeBurt(int damage) {
    if (playerState == PlayerState::Dead) return;
    if (health > 0) {
        health -= damage;
        if (health <= 0) {
            OnDead();
            return;
        }
    }
    EventLog::Of(context()).Add("player_hurt").Int("health", health).Int("damage", damage);
    PlayGameSound(GameSound::Hurt);
    SetMoveSpeed(0.0f);
    // A new hit replaces the running knockback: two routines at once would both move the ninja in
    // the same frame and double the push.
    StopCoroutine(beHurtMove_);
    beHurtMove_ = StartCoroutine(PlayerBeHurtMove());
    if (PlayerAnimationController* ani = m_aniController.Get()) ani->OnBeHurt();
}

engine::Routine PlayerController::PlayerBeHurtMove() {
    // The routine runs on this behaviour and never resumes once it is gone.
    float left = kBeHurtSeconds;
    for (;;) {
        const float dt = context().time().unscaledDeltaTime();
        left -= dt;
        if (engine::CharacterMover* mover = m_CharacterController.Get())
            mover->Move(transform().forward() * (-kBeHurtSpeed * dt));
        // The end is decided before the wait, so the frame that uses up the time still gets its
        // full move. With 0.05 s to go and frames of 0.02 s, left runs 0.03, 0.01, -0.01: three
        // moves, worth 0.06 s of travel.
        const bool last = left <= 0.0f;
        co_await engine::NextFrame{};
        if (last) co_return;
    }
}

void PlayerController::BeHurtFinish() {
    // Speed is restored before the animation check, so a missing controller cannot leave it at the
    // zero that PlayerBeBurt set.
    SetMoveSpeed(kNormalSpeed);
    PlayerAnimationController* ani = m_aniController.Get();
    if (!ani) return;
    if (playerState == PlayerState::Idel) ani->SetTrigger(NameCode::Ani_BeIdel);
    if (playerState == PlayerState::Run) ani->SetTrigger(NameCode::Ani_BeRun);
}

void PlayerController::OnDead() {
    EventLog::Of(context()).Add("player_died");
    PlayGameSound(GameSound::Death);
    ShowAimLine(false);
    // The event goes out before playerState changes, so a listener that runs inside this call
    // still reads the old state.
    if (EventCenter* events = EventCenter::Instance()) events->EventTrigger(EventCode::PlayerDead);
    SetMoveSpeed(0.0f);
    SetJoystickEnabled(false);
    // From here on PlayerBeBurt returns at its first line, so a later hit cannot start a second
    // death.
    playerState = PlayerState::Dead;
    SetMat(mat_PlayerDead);
    if (PlayerAnimationController* ani = m_aniController.Get()) ani->AniCrossFade(NameCode::Ani_Death, 0.02f);
    // A hit earlier in this frame or during the hurt animation left the hurt trigger set: it would play the hurt
    // clip over the fall.
    if (engine::Animator* animator = Ani()) animator->ResetTrigger(NameCode::Ani_BeHurt);
    StartCoroutine(SearchUtils::DelayFunc(kRestartPanelDelay, [] { ShowPanel(&UIManager::reStartPanel, "restart"); }));
}

void PlayerController::PlayerWinFunc(std::function<void()> completedCallback) {
    winning_ = true;
    ShowAimLine(false);
    const LevelManager* levels = LevelManager::Instance();
    const LevelMessage* message = levels ? levels->GetLevelMessage() : nullptr;
    SetMoverEnabled(false);
    SetJoystickEnabled(false);
    // This delay counts from the win, not from the arrival, and runs even when there is no end
    // point to walk to.
    StartCoroutine(
        SearchUtils::DelayFunc(kNextLevelPanelDelay, [] { ShowPanel(&UIManager::nextLevelPanel, "next-level"); }));

    const Handle<PlayerController> me(this);
    auto arrive = [me, completedCallback = std::move(completedCallback)] {
        // The callback runs even if the controller is gone by now, and it may itself destroy the
        // controller, so the handle is resolved only afterwards.
        if (completedCallback) completedCallback();
        PlayerController* p = me.Get();
        if (!p) return;
        if (PlayerAnimationController* ani = p->m_aniController.Get()) ani->SetRun(false);
        engine::TweenRotation(p->transform(), Vector3{0.0f, 180.0f, 0.0f}, 0.2f);
        if (PlayerAnimationController* ani = p->m_aniController.Get()) ani->SetCheer(true);
    };
    const engine::Transform* end = message ? message->playerEndPos.Get() : nullptr;
    if (!end) {
        engine::Debug::LogError("PlayerController: the level in play has no end point; the ninja cheers where it stands");
        arrive();
        return;
    }
    const Vector3 to = end->position();
    engine::Transform& self = transform();
    // The walk takes one second whatever the distance: 3 units away means 3 units per second on
    // average, 10 units away means 10.
    engine::Tween walk = engine::TweenPosition(self, to, 1.0f)
                             .OnStart([me] {
                                 if (PlayerController* p = me.Get())
                                     if (PlayerAnimationController* ani = p->m_aniController.Get()) ani->SetRun(true);
                             })
                             .OnUpdate([me, to] {
                                 // It faces the end point, upright, until it stands on it.
                                 PlayerController* p = me.Get();
                                 if (!p) return;
                                 engine::Transform& t = p->transform();
                                 const Vector3 ahead{to.x - t.position().x, 0.0f, to.z - t.position().z};
                                 // A squared length of 1e-6 is a distance of 0.001 units. Nearer
                                 // than that there is no usable direction to look in, so the last
                                 // rotation stays.
                                 if (ahead.SqrMagnitude() > 1e-6f) t.SetRotation(engine::Quaternion::LookRotation(ahead));
                             })
                             .OnComplete(std::move(arrive));
    engine::NewSequence(context()).Append(walk).AppendInterval(2.0f);
}
