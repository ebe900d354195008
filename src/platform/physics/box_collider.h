#pragma once

#include "platform/physics/collider.h"

namespace engine {

// A box of `size` (full lengths along the object's own axes) around `center`.
class BoxCollider final : public Collider {
public:
    explicit BoxCollider(Vector3 size = Vector3::one, Vector3 center = Vector3::zero);

    Vector3 size() const { return size_; }
    // Each length must be above 0: a negative one counts as its size, zero as the smallest extent (logged).
    void SetSize(const Vector3& size);

    // The point of the rotated, scaled box nearest to `point`; `point` itself when it is inside.
    Vector3 ClosestPoint(const Vector3& point) const override;
    ColliderKind kind() const override { return ColliderKind::Box; }

protected:
    void ValidateDimensions() override;
    void MakeShape(const Vector3& scale, std::unique_ptr<btCollisionShape>& shape) const override;

private:
    Vector3 size_;
};

}  // namespace engine
