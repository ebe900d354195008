#pragma once

#include "platform/core/behaviour.h"
#include "platform/math/vector3.h"
#include "platform/tween/tween.h"

// Walks a decorative object to a point in its parent's space at a steady speed; once there it stays.
class RandomMove : public engine::Behaviour {
public:
    // Units per second of the walk.
    float speed = 0.5f;
    engine::Tween walkTween;

    // The target of the walk: the local origin.
    engine::Vector3 GetRandomPos() const { return engine::Vector3::zero; }

protected:
    void OnFrame() override;
};
