#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/engine_context.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"

namespace stress_arena {

// Turns its object about the vertical once every two seconds.
class ArenaSpin final : public engine::Behaviour {
protected:
    void OnFrame() override {
        angle_ += 180.0f * context().time().deltaTime();
        if (angle_ >= 360.0f) angle_ -= 360.0f;
        transform().SetLocalRotation(engine::Quaternion::Euler(0.0f, angle_, 0.0f));
    }

private:
    float angle_ = 0.0f;
};

}  // namespace stress_arena
