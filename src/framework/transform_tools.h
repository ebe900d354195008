#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/transform.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/ui/rect_transform.h"

// Geometry helpers between the world and the UI. Static operations only; no instance is used.
class TransformTools : public engine::Behaviour {
public:
    // The UI rectangle that world-to-UI conversions measure against and put converted objects under: the UI
    // manager's, set when it registers.
    static inline engine::Handle<engine::RectTransform> uiRoot;

    // The position of a world point on the UI root, relative to its centre, in its units: the point is projected
    // by the main camera and the screen is mapped onto the root's rectangle. Throws MissingKeyError with no UI
    // root or no main camera.
    static engine::Vector2 WorldPosToUgui(const engine::Vector3& worldPos);

    // Moves a world object under the UI root at the UI position of where it stands now, on the UI layer, with a
    // local scale (100 each way for a zero vector) and local Euler angles ((33, 142, -19) for a zero vector).
    // `UIPos` is not read.
    static void ConvertToRectTransform(engine::Transform& transform, const engine::Vector3& UIPos,
                                       const engine::Vector3& scale, const engine::Vector3& rotation);

    // The angle of the direction (x, y) in degrees, measured from +y with +x at -90, in [-90, 270);
    // in double precision. Exactly -270 for y = -0 with x negative (the arc tangent's -pi is not wrapped).
    static double CalculaAngle(float x, float y);
};
