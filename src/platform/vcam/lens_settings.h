#pragma once

namespace engine {

// What a virtual camera asks of the real camera's lens.
struct LensSettings {
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float orthographicSize = 5.0f;  // half-height in world units
};

}  // namespace engine
