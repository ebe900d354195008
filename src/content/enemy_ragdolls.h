#pragma once

#include <memory>

#include "content/enemy_look.h"
#include "platform/anim/animator_controller.h"
#include "platform/core/game_object.h"

// The dead bodies of an enemy, small ragdolls of boxes and a ball, coloured like the living enemy and each with
// materials of its own so that greying one dead enemy greys no other.

// The two halves under `model`: "Ninja_Dead_Up" (chest with arms, and the head on a joint) and
// "Ninja_Dead_Down" (hips, and two legs on joints), each with its ragdoll controller, a skinned renderer (the
// chest, the hips) and an animator with "Falling". Built where the living body stands.
void BuildDeathHalves(engine::GameObject& model, EnemyKind kind,
                      const std::shared_ptr<engine::AnimatorController>& deadAnimator);

// The whole-body ragdoll shown instead of the enemy after an explosion, as the child "ReplaceEnemy" of `root`.
engine::GameObject& BuildReplacementBody(engine::GameObject& root, EnemyKind kind,
                                         const std::shared_ptr<engine::AnimatorController>& deadAnimator);
