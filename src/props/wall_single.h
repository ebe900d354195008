#pragma once

#include "framework/base_behaviour.h"
#include "framework/game_types.h"
#include "platform/math/vector3.h"

// One brick of a broken wall: thrown along the world z axis, it kills a living enemy it strikes faster than
// `speedThreshold` and vanishes on striking any living enemy, or when the player reaches the finish line.
class Wall_Single : public BaseBehaviour {
public:
    static constexpr float kDefaultSpeedThreshold = 4.0f;

    engine::Vector3 m_Force;  // not read
    float m_Radius = 0.0f;    // not read
    PropType propType = PropType::Wall;
    float speedThreshold = kDefaultSpeedThreshold;  // the forward speed above which a struck enemy dies

    // An impulse of (0, 0.1, r), r between 1 and 3, in world axes; `force` is not used.
    void AddForce(const engine::Vector3& force);
    // Hides the piece (the finish line's event).
    void Hide();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    // The enemies' bodies are triggers: striking one is met here.
    void OnTriggerEnter(engine::Collider& other) override;

private:
    // A living enemy struck: killed when the piece flies forward faster than `speedThreshold`; the piece goes.
    void StrikeEnemy(engine::GameObject& other);
};
