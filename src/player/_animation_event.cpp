/*
 * Matches a clip event's name against the known codes and runs the action set for it, with the
 * public operations as the step between, so they can also be called directly.
 */
#include "player/_animation_event.h"

#include "framework/ani_event_code.h"

namespace {

// Calling an empty std::function would throw.
void Call(const std::function<void()>& action) {
    if (action) action();
}

}  // namespace

void _AnimationEvent::PlayerShoot() { Call(playerShootAction); }
void _AnimationEvent::SecondTypeEnemyAttack() { Call(secondTypeEnemyAttackAction); }
void _AnimationEvent::ThirdTypeEnemyAttack() { Call(thirdTypeEnemyAttackAction); }
void _AnimationEvent::PlayerBeHurtFinish() { Call(playerBeHurtFinishAction); }
void _AnimationEvent::FourthTypeEnemyBeHurtFinish() { Call(fourthTypeEnemyBeHurtAction); }

bool _AnimationEvent::OnMessage(std::string_view message) {
    if (message == AniEventCode::PlayerShoot) {
        PlayerShoot();
    } else if (message == AniEventCode::SecondTypeEnemyAttack) {
        SecondTypeEnemyAttack();
    } else if (message == AniEventCode::ThirdTypeEnemyAttack) {
        ThirdTypeEnemyAttack();
    } else if (message == AniEventCode::PlayerBeHurtFinish) {
        PlayerBeHurtFinish();
    } else if (message == AniEventCode::FourthTypeEnemyBeHurtFinish) {
        FourthTypeEnemyBeHurtFinish();
    } else {
        return false;
    }
    // True means the name was known, even if its action is unset.
    return true;
}
