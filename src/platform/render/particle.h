#pragma once

#include "platform/math/color.h"
#include "platform/math/vector3.h"

namespace engine {

// One live particle of an effect; position and velocity are in the effect's simulation space.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    Color startColor = Color::white;
    float startSize = 1.0f;
    double bornAt = 0.0;  // scaled seconds of the context clock
    float age = 0.0f;     // scaled seconds since then, as of the last simulation
    float lifetime = 1.0f;

    // 0 when born, 1 when it dies.
    float normalizedAge() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
};

}  // namespace engine
