#pragma once

#include <cstdint>
#include <cstring>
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
//
// The world placement (matrix, rotation, scale) is cached. A change marks only the changed transform, never its
// children; a read finds out whether anything above it changed since its cache was made and derives the cache
// again only then, so reading an unchanged transform costs a comparison. Transforms belong to the main thread:
// reads fill the cache.
class Transform final : public Component {
public:
    Transform();
    ~Transform() override;

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    // Setting the value a transform already has changes nothing (its world version stays).
    void SetLocalPosition(const Vector3& p) { Assign(localPosition_, p); }
    void SetLocalRotation(const Quaternion& q) { Assign(localRotation_, q.Normalized()); }
    void SetLocalScale(const Vector3& s) { Assign(localScale_, s); }
    void SetLocalEulerAngles(const Vector3& e) { Assign(localRotation_, Quaternion::Euler(e)); }

    // A root's world values are its local ones, read as they are.
    Vector3 position() const {
        if (!parent_) return localPosition_;
        const Matrix4x4& m = worldMatrix();
        return {m(0, 3), m(1, 3), m(2, 3)};
    }
    Quaternion rotation() const {
        if (!parent_) return localRotation_;
        Derived();
        return worldRotation_;
    }
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    // The world scale, ignoring the skew that rotated, non-uniformly scaled parents would add.
    Vector3 lossyScale() const {
        if (!parent_) return localScale_;
        Derived();
        return lossyScale_;
    }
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

    Matrix4x4 localToWorldMatrix() const { return worldMatrix(); }
    Matrix4x4 worldToLocalMatrix() const { return worldMatrix().Inverse(); }
    // The cached local-to-world matrix itself, for engine loops that read many transforms without copying them.
    // The reference stays valid while this transform lives; what it holds is current until this transform or
    // one above it next changes (read the matrix again after that).
    const Matrix4x4& worldMatrix() const {
        Derived();
        return world_;
    }
    // A number that changes whenever the world placement may have changed: a change to this transform's local
    // values or parent, or to those of any transform above it. The same number means the same placement, so a
    // system that mirrors transforms (physics, say) keeps the version it last saw and skips the unchanged ones.
    std::uint32_t worldVersion() const {
        Current();
        return version_;
    }

    // Points, directions and vectors through the world placement; the inverse ones map a zero scale axis to 0.
    Vector3 TransformPoint(const Vector3& p) const { return worldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const { return worldMatrix().MultiplyVector(v); }
    Vector3 InverseTransformVector(const Vector3& v) const;

    Transform* parent() const { return parent_; }
    // Moves this object under `parent` (null: to the scene root), at the end of its children.
    // With `worldPositionStays` the world placement is kept, otherwise the local values are.
    // A parent inside this object's own subtree, or a move out of or into a subtree whose destruction is under
    // way (its disable and destroy steps running), is refused with a log line.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    // Room for `count` children in all, so that objects moved here later (in play) do not grow the list.
    void ReserveChildren(int count);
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

    // Stores a local value that differs (bit for bit) from the one held, and marks the change.
    template <class T>
    void Assign(T& field, const T& value) {
        if (std::memcmp(&field, &value, sizeof(T)) == 0) return;
        field = value;
        MarkChanged();
    }
    // This transform's own values or its parent changed: its cache, and those below it, are out of date.
    void MarkChanged() {
        localChanged_ = true;
        ++changeEpoch_;
    }
    // Brings the version up to date; nothing to do when no transform anywhere changed since it was last checked.
    void Current() const {
        if (checkedAt_ != changeEpoch_) Refresh();
    }
    void Refresh() const;
    // Brings the version and the world values up to date; the values are derived only when first read after a
    // change (finding out what changed is cheaper than the matrices).
    void Derived() const {
        Current();
        if (!derived_) Derive();
    }
    void Derive() const;

    // Counts changes to every transform of the process: a cache checked at the current count is current.
    static inline std::uint64_t changeEpoch_ = 1;

    Vector3 localPosition_ = Vector3::zero;
    Quaternion localRotation_ = Quaternion::identity;
    Vector3 localScale_ = Vector3::one;
    Transform* parent_ = nullptr;  // the parent owns this object; never outlives it
    bool drivenByPhysics_ = false;
    mutable bool localChanged_ = true;
    mutable bool derived_ = false;  // the world values are those of the current version
    mutable std::uint32_t version_ = 0;
    mutable std::uint32_t parentVersion_ = 0;  // the parent's version the current version was counted from
    mutable std::uint64_t checkedAt_ = 0;      // the change count at which the version was last known current
    mutable Matrix4x4 world_;
    mutable Quaternion worldRotation_ = Quaternion::identity;
    mutable Vector3 lossyScale_ = Vector3::one;
    std::vector<std::unique_ptr<GameObject>> children_;
};

}  // namespace engine
