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
    // False for a world-space particle emitted outside the simulation (by Play or Emit): its position and
    // velocity are still in the effect's own space until the next simulation places it where the effect then
    // stands, so an effect moved in the frame it plays (a pooled hit effect) emits from its new place.
    bool placed = true;

    // 0 when born, 1 when it dies.
    float normalizedAge() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
};

}  // namespace engine
