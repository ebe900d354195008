#pragma once

#include "platform/physics/collider.h"

namespace engine {

// A capsule around `center`: `height` is its full length end to end along the axis `direction`
// (0 = x, 1 = y, 2 = z), `radius` the radius of its round ends. A height below twice the radius
// gives a sphere.
class CapsuleCollider final : public Collider {
public:
    explicit CapsuleCollider(float radius = 0.5f, float height = 2.0f, int direction = 1,
                             Vector3 center = Vector3::zero);

    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    // Axes other than 0, 1 and 2 are refused with a log line.
    void SetDirection(int direction);

    Vector3 ClosestPoint(const Vector3& point) const override;
    ColliderKind kind() const override { return ColliderKind::Capsule; }

protected:
    void ValidateDimensions() override;
    void MakeShape(const Vector3& scale, std::unique_ptr<btCollisionShape>& shape) const override;

private:
    float radius_;
    float height_;
    int direction_;
};

}  // namespace engine
