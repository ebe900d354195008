#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace engine {

enum class Space { World, Self };

// Placement of a game object: local position, rotation and scale relative to its parent, and the
// parent and children in order. A transform owns its children's game objects.
class Transform final : public Component {
public:
    Transform();
    ~Transform() override;

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalPosition(const Vector3& p) { localPosition_ = p; }
    void SetLocalRotation(const Quaternion& q) { localRotation_ = q.Normalized(); }
    void SetLocalScale(const Vector3& s) { localScale_ = s; }
    void SetLocalEulerAngles(const Vector3& e) { localRotation_ = Quaternion::Euler(e); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    // The world scale, ignoring the skew that rotated, non-uniformly scaled parents would add.
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vector3::forward; }
    Vector3 right() const { return rotation() * Vector3::right; }
    Vector3 up() const { return rotation() * Vector3::up; }
    void SetForward(const Vector3& f) { SetRotation(Quaternion::LookRotation(f)); }

    // Turns the forward axis toward a world point; up is kept as close to `worldUp` as possible.
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::up);
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up);
    void Translate(const Vector3& offset, Space space = Space::Self);
    void Rotate(const Vector3& eulers, Space space = Space::Self);

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    Transform* parent() const { return parent_; }
    // Moves this object under `parent` (null: to the scene root), at the end of its children.
    // With `worldPositionStays` the world placement is kept, otherwise the local values are.
    // A parent inside this object's own subtree, or a move out of or into a subtree whose destruction is under
    // way (its disable and destroy steps running), is refused with a log line.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& GetChild(int index) const;
    // A descendant by a slash-separated path of names ("Body/Ninja"), or null.
    Transform* Find(std::string_view path) const;
    Transform& root();
    bool IsChildOf(const Transform& ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }

    // Set by physics while a dynamic rigid body moves this transform (an active ragdoll's bone, say): animation
    // then leaves it alone, so the body is not pulled back to the animated pose every frame.
    bool drivenByPhysics() const { return drivenByPhysics_; }
    void SetDrivenByPhysics(bool on) { drivenByPhysics_ = on; }

private:
    friend class GameObject;
    friend class EngineContext;
    friend class Scene;

    Vector3 localPosition_ = Vector3::zero;
    Quaternion localRotation_ = Quaternion::identity;
    Vector3 localScale_ = Vector3::one;
    Transform* parent_ = nullptr;  // the parent owns this object; never outlives it
    bool drivenByPhysics_ = false;
    std::vector<std::unique_ptr<GameObject>> children_;
};

}  // namespace engine
