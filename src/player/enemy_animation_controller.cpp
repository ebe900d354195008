/*
 * Passes an enemy's state on to the animator: two flags, skipped when Ani() gives none, and one
 * direct cross-fade.
 */
#include "player/enemy_animation_controller.h"

#include "framework/name_code.h"

void EnemyAnimationController::SetDefense(bool value) {
    if (auto* a = Ani()) a->SetBool(NameCode::Ani_Defense, value);
}

void EnemyAnimationController::SetShoot(bool value) {
    if (auto* a = Ani()) a->SetBool(NameCode::Ani_Shoot, value);
}

void EnemyAnimationController::ToFalling() { AniCrossFade(NameCode::Ani_Falling, 0.02f); }
