/*
 * Moves its object round a circle in the x-z plane, setting the world position outright from the
 * angle each frame.
 */
#include "content/demo_orbit.h"

#include <cmath>

#include "platform/core/engine_context.h"
#include "platform/core/transform.h"

void DemoOrbit::OnFrame() {
    // Wrapping at 360 keeps the angle small, so precision does not fade over a long run.
    angle = engine::ScalarMath::Repeat(angle + degreesPerSecond * context().time().deltaTime(), 360.0f);
    const float a = angle * engine::ScalarMath::Deg2Rad;
    transform().SetPosition(centre + engine::Vector3{std::cos(a), 0.0f, std::sin(a)} * radius);
}
