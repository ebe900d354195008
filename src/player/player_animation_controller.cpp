/*
 * Raises the hurt trigger and translates the state of layer 0 into a name code.
 */
#include "player/player_animation_controller.h"

#include "framework/name_code.h"

void PlayerAnimationController::OnBeHurt() { SetTrigger(NameCode::Ani_BeHurt); }

std::optional<std::string_view> PlayerAnimationController::GetCurrentClip() {
    engine::Animator* animator = Ani();
    // Callers get the same empty result here as for an unlisted state.
    if (!animator) return std::nullopt;
    const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    for (std::string_view code : {NameCode::Ani_Idel, NameCode::Ani_Run, NameCode::Ani_Attack})
        if (info.IsName(code)) return code;
    return std::nullopt;
}
