/*
 * Builds the enemies' animation clips from keyframes in code and joins them into state machines.
 * Each clip function keys parts by path, such as "Body/ArmR", and these paths have to match the
 * pivots that BuildEnemyBody creates in enemy_look.cpp. MakeEnemyAnimator declares the parameters,
 * adds one state per clip and then the transitions between them; MakeDeadBodyAnimator makes a
 * smaller machine with states alone. The clips are made anew for each controller, so a caller
 * wanting to share them shares the controller.
 */
#include "content/enemy_animation.h"

#include <string>

#include "platform/anim/animation_clip.h"
#include "platform/math/quaternion.h"

using engine::AnimationClip;
using engine::AnimatorConditionMode;
using engine::Quaternion;
using engine::Vector3;

namespace {

using Clip = std::shared_ptr<AnimationClip>;

Clip MakeClip(const char* name, float length, bool looping) {
    auto clip = std::make_shared<AnimationClip>(name, length, looping);
    return clip;
}

// Turn keys of one part, by Euler angles, at the given times.
void Turn(AnimationClip& clip, const char* path, std::initializer_list<std::pair<float, Vector3>> keys) {
    for (const auto& [time, euler] : keys) clip.AddRotationKey(path, time, Quaternion::Euler(euler));
}

Clip Idel() {
    Clip c = MakeClip("Idel", 1.2f, true);
    // Keys set the whole local position, not an offset, so 0.62 repeats the height of the "Body"
    // pivot in BuildEnemyBody. The body rises by 0.025 and sinks back, and equal first and last
    // keys hide the seam of the loop.
    c->AddPositionKey("Body", 0.0f, {0.0f, 0.62f, 0.0f});
    c->AddPositionKey("Body", 0.6f, {0.0f, 0.645f, 0.0f});
    c->AddPositionKey("Body", 1.2f, {0.0f, 0.62f, 0.0f});
    Turn(*c, "Body/ArmL", {{0.0f, {0, 0, -6}}, {0.6f, {0, 0, -10}}, {1.2f, {0, 0, -6}}});
    Turn(*c, "Body/ArmR", {{0.0f, {0, 0, 6}}, {0.6f, {0, 0, 10}}, {1.2f, {0, 0, 6}}});
    return c;
}

Clip Run() {
    Clip c = MakeClip("Run", 0.5f, true);
    // Two equal keys hold a steady forward lean for the whole clip.
    Turn(*c, "Body", {{0.0f, {16, 0, 0}}, {0.5f, {16, 0, 0}}});
    Turn(*c, "LegL", {{0.0f, {-38, 0, 0}}, {0.25f, {38, 0, 0}}, {0.5f, {-38, 0, 0}}});
    Turn(*c, "LegR", {{0.0f, {38, 0, 0}}, {0.25f, {-38, 0, 0}}, {0.5f, {38, 0, 0}}});
    // Each arm swings against the leg on its own side: at time 0 the left leg is at -38 and the
    // left arm at 40.
    Turn(*c, "Body/ArmL", {{0.0f, {40, 0, 0}}, {0.25f, {-40, 0, 0}}, {0.5f, {40, 0, 0}}});
    Turn(*c, "Body/ArmR", {{0.0f, {-40, 0, 0}}, {0.25f, {40, 0, 0}}, {0.5f, {-40, 0, 0}}});
    return c;
}

// The melee strike: the blade arm winds up over the head and chops down and forward.
Clip Attack() {
    Clip c = MakeClip("Attack", EnemyClipTimes::kAttackLength, false);
    // The wind-up ends at 0.25 s and the chop at 0.42 s, so EnemyClipTimes::kAttackEvent, at 0.4
    // s, falls about 88% of the way through the chop. The last key sits at kAttackLength; moving
    // either time means checking the others.
    Turn(*c, "Body", {{0.0f, {0, 0, 0}}, {0.25f, {-8, -20, 0}}, {0.42f, {24, 15, 0}}, {0.7f, {0, 0, 0}}});
    Turn(*c, "Body/ArmR", {{0.0f, {0, 0, 0}}, {0.25f, {-160, 0, 0}}, {0.42f, {-40, 0, 0}}, {0.7f, {0, 0, 0}}});
    return c;
}

// The side-arm throw: the right arm swings out and back, then round to the front.
Clip Shoot() {
    Clip c = MakeClip("Shoot", EnemyClipTimes::kShootLength, false);
    // The body turns with the arm but finishes its swing at 0.5 s, a little after the arm's 0.47
    // s. EnemyClipTimes::kShootEvent, 0.45 s, comes just before the arm gets there.
    Turn(*c, "Body", {{0.0f, {0, 0, 0}}, {0.3f, {0, -35, 0}}, {0.5f, {0, 25, 0}}, {0.8f, {0, 0, 0}}});
    Turn(*c, "Body/ArmR",
         {{0.0f, {0, 0, 0}}, {0.3f, {0, 60, 85}}, {0.47f, {-10, -70, 85}}, {0.8f, {0, 0, 0}}});
    return c;
}

// The shield raised in front of the body.
Clip Defense() {
    Clip c = MakeClip("Defense", 1.0f, true);
    // The small sway of 4 degrees keeps the held pose from looking frozen.
    Turn(*c, "Body/ArmL", {{0.0f, {-80, 35, 0}}, {0.5f, {-84, 35, 0}}, {1.0f, {-80, 35, 0}}});
    Turn(*c, "Body", {{0.0f, {8, 0, 0}}, {1.0f, {8, 0, 0}}});
    return c;
}

// A recoil backwards, then upright again.
Clip BeHurt() {
    Clip c = MakeClip("BeHurt", EnemyClipTimes::kBeHurtLength, false);
    // The keys end at 0.9 s and the clip at 1.0 s, leaving a tenth of a second upright before the
    // machine moves on.
    Turn(*c, "Body", {{0.0f, {0, 0, 0}}, {0.12f, {-28, 0, 6}}, {0.5f, {-12, 0, 0}}, {0.9f, {0, 0, 0}}});
    Turn(*c, "Body/Head", {{0.0f, {0, 0, 0}}, {0.12f, {-20, 0, 0}}, {0.9f, {0, 0, 0}}});
    Turn(*c, "Body/ArmL", {{0.0f, {0, 0, 0}}, {0.12f, {-50, 0, -30}}, {0.9f, {0, 0, 0}}});
    Turn(*c, "Body/ArmR", {{0.0f, {0, 0, 0}}, {0.12f, {-50, 0, 30}}, {0.9f, {0, 0, 0}}});
    return c;
}

// The state a dead body is put in: physics does the falling, so the clip moves nothing itself.
Clip Falling() { return MakeClip("Falling", 0.5f, false); }

}  // namespace

std::shared_ptr<engine::AnimatorController> MakeEnemyAnimator() {
    auto controller = std::make_shared<engine::AnimatorController>("Enemy");
    auto& c = *controller;
    for (const char* name : {"Run", "Attack", "Defense", "Shoot", "Cheer"}) c.AddBool(name);
    c.AddTrigger("BeHurt");
    // No call here names a default state, so keep "Idel" the first one added.
    c.AddState("Idel", Idel());
    c.AddState("Run", Run());
    c.AddState("Attack", Attack());
    c.AddState("Shoot", Shoot());
    c.AddState("Defense", Defense());
    c.AddState("BeHurt", BeHurt());
    // No transition leads here, so code has to ask for this state directly.
    c.AddState("Falling", Falling());

    auto when = [&](const char* from, const char* to, const char* parameter, AnimatorConditionMode mode,
                    float fade) { c.AddTransition(from, to, {{parameter, mode}}).duration = fade; };
    // Leaves a state when its clip has played once: an exit time of 1 is the clip's full length,
    // 0.7 s for "Attack". There is no condition, so no parameter can hold it back.
    auto atEnd = [&](const char* from, const char* to) {
        auto& t = c.AddTransition(from, to);
        t.hasExitTime = true;
        t.exitTime = 1.0f;
        t.duration = 0.1f;
    };
    // Attacks first: a running enemy that reaches the player strikes at once.
    for (const char* from : {"Idel", "Run"}) {
        // "Attack" and "Shoot" are bools, not triggers: if one is still set when its clip has
        // returned to "Idel", the move starts again.
        when(from, "Attack", "Attack", AnimatorConditionMode::If, 0.1f);
        when(from, "Shoot", "Shoot", AnimatorConditionMode::If, 0.1f);
    }
    when("Idel", "Run", "Run", AnimatorConditionMode::If, 0.2f);
    when("Run", "Idel", "Run", AnimatorConditionMode::IfNot, 0.2f);
    // The guard is entered from "Idel" alone, so a running enemy has to drop "Run" and pass
    // through "Idel" first.
    when("Idel", "Defense", "Defense", AnimatorConditionMode::If, 0.2f);
    when("Defense", "Idel", "Defense", AnimatorConditionMode::IfNot, 0.2f);
    atEnd("Attack", "Idel");
    atEnd("Shoot", "Idel");
    atEnd("BeHurt", "Idel");
    // Coming from any state, a hit can cut short a strike or a throw; the short fade makes the
    // recoil show almost at once.
    c.AddAnyStateTransition("BeHurt", {{"BeHurt", AnimatorConditionMode::If}}).duration = 0.05f;
    return controller;
}

std::shared_ptr<engine::AnimatorController> MakeDeadBodyAnimator() {
    auto controller = std::make_shared<engine::AnimatorController>("DeadBody");
    // Unlike the living enemy's "Idel", this clip has no keys, so it does not pull the parts of a
    // dead body into a pose.
    auto idel = std::make_shared<AnimationClip>("Idel", 1.0f, true);
    controller->AddState("Idel", idel);
    controller->AddState("Falling", Falling());
    return controller;
}
