#pragma once

#include "platform/physics/collider.h"

namespace engine {

// A sphere of `radius` around `center`; the largest axis of the object's scale scales the radius.
class SphereCollider final : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f, Vector3 center = Vector3::zero);

    float radius() const { return radius_; }
    void SetRadius(float radius);

    Vector3 ClosestPoint(const Vector3& point) const override;
    ColliderKind kind() const override { return ColliderKind::Sphere; }

protected:
    void ValidateDimensions() override;
    void MakeShape(const Vector3& scale, std::unique_ptr<btCollisionShape>& shape) const override;

private:
    float radius_;
};

}  // namespace engine
