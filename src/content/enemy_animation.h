#pragma once

#include <memory>

#include "platform/anim/animator_controller.h"

// The clip lengths and event times of the enemies' shared clips. The melee strike lands mid-swing, the throw
// leaves the hand as the arm comes forward; both fall within their clips.
struct EnemyClipTimes {
    static constexpr float kAttackLength = 0.7f;
    static constexpr float kAttackEvent = 0.4f;
    static constexpr float kShootLength = 0.8f;
    static constexpr float kShootEvent = 0.45f;
    static constexpr float kBeHurtLength = 1.0f;
};

// The state machine every living enemy runs: bools "Run", "Attack", "Defense", "Shoot"; trigger "BeHurt";
// states "Idel" (default), "Run", "Attack", "Shoot", "Defense", "BeHurt", "Falling", each playing the clip of its
// name. The attack and the throw end back in "Idel"; the hurt too unless a cross-fade takes it elsewhere.
std::shared_ptr<engine::AnimatorController> MakeEnemyAnimator();

// The state machine of a dead body (a half or the replacement): "Idel", then "Falling" when asked.
std::shared_ptr<engine::AnimatorController> MakeDeadBodyAnimator();
