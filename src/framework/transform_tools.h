#pragma once

#include "platform/core/behaviour.h"

// Geometry helpers between the world and the UI. Static operations only; no instance is used.
class TransformTools : public engine::Behaviour {
public:
    // The angle of the direction (x, y) in degrees, measured from +y with +x at -90, in [-90, 270);
    // in double precision. Exactly -270 for y = -0 with x negative (the arc tangent's -pi is not wrapped).
    static double CalculaAngle(float x, float y);
};
