#pragma once

#include "platform/core/behaviour.h"
#include "platform/math/vector3.h"

// Carries its object round a level circle at a steady speed (the demo's comet that draws a trail).
class DemoOrbit : public engine::Behaviour {
public:
    engine::Vector3 centre;
    float radius = 3.0f;
    float degreesPerSecond = 90.0f;
    float angle = 0.0f;

protected:
    void OnFrame() override;
};
