#pragma once

#include "player/animation_controller_base.h"

// An enemy's animation wrapper.
class EnemyAnimationController : public AnimationController_Base {
public:
    void SetDefense(bool value);
    void SetShoot(bool value);
    // Cross-fades to the state "Falling" over 0.02 of the current state's length.
    void ToFalling();

protected:
    void OnStart() override {}
};
