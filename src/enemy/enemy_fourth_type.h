#pragma once

#include "enemy/enemy_third_type.h"

// The armoured thrower: a larger thrower with bigger darts that takes several dart hits. Each hit takes the
// dart's damage off its health; it flinches while health is left, and dies when none is.
class Enemy_FourthType : public Enemy_ThirdType {
public:
    static constexpr float kBeHurtFinishTime = 0.8f;  // seconds into the hurt clip when it recovers

    int m_Health = 3;

    // The flinch: the agent stops and the hurt animation plays; the state stays.
    void BeHurt();
    // The end of the flinch (the hurt clip's event): back to what the state asks for.
    void OnBeHurtCompleted();
    void OnAttackCompleted() override;
    std::string_view TypeName() const override { return "Enemy_FourthType"; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
    std::string_view DartPool() const override;
};
