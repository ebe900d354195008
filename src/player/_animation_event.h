#pragma once

#include <functional>
#include <string_view>

#include "framework/base_behaviour.h"

// The clip-event receiver on the object that holds a character's animator: each clip event's function
// name reaches the operation of that name, which calls the action its owning controller registered.
// An unset action makes its operation do nothing. Actions should reach their owner through a handle
// (the receiver may outlive it).
class _AnimationEvent : public BaseBehaviour {
public:
    std::function<void()> playerShootAction;
    std::function<void()> playerBeHurtFinishAction;
    std::function<void()> secondTypeEnemyAttackAction;
    std::function<void()> thirdTypeEnemyAttackAction;
    std::function<void()> fourthTypeEnemyBeHurtAction;

    void PlayerShoot();
    void SecondTypeEnemyAttack();
    void ThirdTypeEnemyAttack();
    void PlayerBeHurtFinish();
    void FourthTypeEnemyBeHurtFinish();

protected:
    // Routes a clip event's function name to the operation of that name; other names are not handled.
    bool OnMessage(std::string_view message) override;
};
