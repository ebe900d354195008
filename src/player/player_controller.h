#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/game_types.h"
#include "framework/singleton_manager.h"
#include "platform/anim/animator_controller.h"
#include "platform/core/handle.h"
#include "platform/core/transform.h"
#include "platform/joystick/joystick.h"
#include "platform/math/vector3.h"
#include "platform/physics/character_mover.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/particle_effect.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/routine/routine.h"
#include "platform/routine/routine_scheduler.h"
#include "player/_animation_event.h"
#include "player/player_animation_controller.h"

class Dart_Player;

// The ninja, the one player of the game. The on-screen joystick turns it and walks its character mover; letting
// go of the stick plays the attack, whose clip event throws the player's dart straight ahead; a touch of the
// screen while the dart flies carries the ninja to the dart (the teleport). It takes damage with a short
// knockback, dies at no health, and walks to the level's end point and cheers when the finish line admits it.
// Other code reaches it through Instance(); the level flow resets it for each fresh level.
class PlayerController : public SingletonManager<PlayerController> {
public:
    using PlayerState = ::PlayerState;

    // Set in the scene.
    engine::Handle<engine::Joystick> m_JoyStick;
    std::shared_ptr<engine::Material> mat_PlayerDead;
    std::shared_ptr<engine::Material> mat_PlayerIdel;
    float m_Force = 24.0f;                        // the impulse a thrown dart gets
    engine::Handle<engine::Transform> shootPoint;  // where a fresh dart appears
    float moveTime = 0.2f;                         // seconds of the teleport
    engine::Handle<engine::ParticleEffect> particle_TelePort;
    int playerHealth = 3;
    std::shared_ptr<engine::AnimatorController> m_Controller;

    // Found on creation.
    engine::Handle<PlayerAnimationController> m_aniController;
    engine::Handle<_AnimationEvent> m_aniEvent;
    engine::Handle<engine::CharacterMover> m_CharacterController;
    engine::Handle<engine::LineRenderer> m_LineRenderer;

    PlayerState playerState = PlayerState::Idel;
    int health = 0;
    // The dart in flight, empty otherwise.
    engine::Handle<Dart_Player> m_dart;
    // The stick is held and the press check still watches the run flag.
    bool isDown = false;

    float MoveSpeed() const { return m_MoveSpeed; }
    void MoveSpeed(float value) { m_MoveSpeed = value; }
    float Force() const { return m_Force; }
    void Force(float value) { m_Force = value; }
    // The victory walk has the controls until the next level's Init.
    bool isWinning() const { return winning_; }

    // Resets the ninja for a fresh level: health, state, place at the level's start point, body, animator,
    // controls. Called by the level flow after it has made a level on restart and on advance.
    void Init();
    // The walking speed and the joystick's speed setting together.
    void SetMoveSpeed(float value);
    // The joystick's move-start and move-end.
    void StartMove();
    void StopMove();
    // While the stick is held: puts the run flag back once a throw that was under way has cleared it.
    engine::Routine CheckIsDown();
    // Throws the dart; the attack clip's "PlayerShoot" event calls it.
    void ShootDart();
    // Carries the ninja to the dart in flight; called each frame the primary pointer is pressed.
    void TelePort();
    // Where the ninja stands after a teleport to `target`: there, or as little short of it toward the ninja as
    // keeps it out of walls (a dart grazing a wall can be inside it for a frame; a ninja put there would be pushed
    // out, maybe on the wall's far side).
    engine::Vector3 ClearOfWalls(engine::Vector3 target);
    // Places the two points of the aim line along the ninja's facing.
    void SetLinePosition();
    // Puts the ninja at `target`, facing straight ahead (no rotation).
    void SetPlayerPosition(const engine::Vector3& target);
    // Gives the body (the renderer on the child "Ninja" and the body parts below it) `mat`.
    void SetMat(const std::shared_ptr<engine::Material>& mat);
    // The dart got too far away: it is forgotten.
    void DartOutOfScreen();

    // Takes `damage`, unless dead: a knockback, or death at no health left.
    void PlayerBeBurt(int damage);
    // Backward along its facing for half a second of real time.
    engine::Routine PlayerBeHurtMove();
    // The end of the hurt animation; the hurt clip's "PlayerBeHurtFinish" event calls it.
    void BeHurtFinish();
    void OnDead();
    // The victory walk to the level's end point; `completedCallback` runs on arrival, the next-level panel
    // comes 5.5 s of game time after the call.
    void PlayerWinFunc(std::function<void()> completedCallback);

    // How long the knockback lasts and how fast it goes, in real time.
    static constexpr float kBeHurtSeconds = 0.5f;
    static constexpr float kBeHurtSpeed = 2.5f;
    static constexpr float kNormalSpeed = 5.0f;
    static constexpr float kAimLength = 5.0f;
    static constexpr float kRestartPanelDelay = 1.5f;
    static constexpr float kNextLevelPanelDelay = 5.5f;
    static constexpr float kShootEventTime = 0.1f;
    static constexpr float kBeHurtFinishTime = 0.6f;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    // Hands the level flow this player's Init and victory walk.
    void JoinLevelFlow();
    engine::Animator* Ani() const;
    void ShowAimLine(bool shown);
    void SetMoverEnabled(bool enabled);
    void SetJoystickEnabled(bool enabled);
    // Puts a dart back in its pool and forgets it.
    void ReturnDart();
    // Lets the ninja fall back to the ground it was lifted off (walking over broken pieces lifts it).
    void Fall();

    float m_MoveSpeed = kNormalSpeed;
    float fallSpeed_ = 0.0f;
    bool winning_ = false;
    // Where the running teleport goes, read when it starts (a callback capturing only a handle stores no heap).
    engine::Vector3 teleportTarget_;
    static constexpr std::size_t kOverlapRoom = 32;  // what a teleport's check of a spot usually finds, and more
    std::vector<engine::Collider*> overlaps_;        // kept for ClearOfWalls
    engine::RoutineHandle checkIsDown_;
    engine::RoutineHandle beHurtMove_;
    std::vector<engine::SkinnedMeshRenderer*> bodyParts_;  // SetMat's list, empty between calls; kept for its room
};
