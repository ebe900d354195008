/*
 * Computes world placement from local values on demand and edits the hierarchy. Refresh detects
 * changes through version numbers passed from parent to child, and Derive rebuilds the cached
 * world values from the parent's. World-space setters convert their input into the parent's space
 * and store only local values. SetParent moves ownership between child lists or the scene's roots
 * through the engine context, then lets the context update activity.
 */
#include "platform/core/transform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/debug.h"
#include "platform/core/engine_context.h"
#include "platform/core/game_object.h"

namespace engine {

namespace {

// A divisor within 1e-12 of zero gives 0 rather than an infinity or NaN that would spread into
// local values.
float SafeDivide(float a, float b) { return std::fabs(b) > 1e-12f ? a / b : 0.0f; }

Vector3 Unscale(const Vector3& v, const Vector3& scale) {
    return {SafeDivide(v.x, scale.x), SafeDivide(v.y, scale.y), SafeDivide(v.z, scale.z)};
}

}  // namespace

Transform::Transform() = default;

Transform::~Transform() = default;

// The parent is brought up to date first, so its version can be trusted. If it went from 4 to 5
// while this transform remembers 4, this one counts as changed and raises its own version, which
// its children notice in turn.
void Transform::Refresh() const {
    if (parent_) {
        parent_->Current();
        if (parent_->version_ != parentVersion_) {
            parentVersion_ = parent_->version_;
            localChanged_ = true;
        }
    }
    if (localChanged_) {
        ++version_;
        localChanged_ = false;
        // Only marks the cached world values as stale; Derive does the matrix work later.
        derived_ = false;
    }
    checkedAt_ = changeEpoch_;
}

void Transform::Derive() const {
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    if (parent_) {
        parent_->Derived();
        world_ = parent_->world_ * local;
        // Normalizing at each level keeps rounding errors from building up down a deep hierarchy.
        worldRotation_ = (parent_->worldRotation_ * localRotation_).Normalized();
        // Multiplies axis by axis and ignores rotation: a parent of (2, 1, 1) and a local scale of
        // (3, 1, 1) give (6, 1, 1). Skew from a rotated child under uneven scale shows only in
        // world_.
        lossyScale_ = Vector3::Scale(parent_->lossyScale_, localScale_);
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        lossyScale_ = localScale_;
    }
    derived_ = true;
}

// Each level undoes its translation, rotation and scale in turn, from the root down: more exact than the inverse
// of the composed matrix where scales differ by axis. A zero scale axis maps back to 0.
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    const Vector3 q = parent_ ? parent_->InverseTransformPoint(p) : p;
    // With no rotation, a local position of x = 1 and a scale of 2, a parent-space x of 7 becomes
    // (7 - 1) / 2 = 3.
    return Unscale(Quaternion::Inverse(localRotation_) * (q - localPosition_), localScale_);
}

// Like the point version but without subtracting positions, since a vector has no place.
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    const Vector3 q = parent_ ? parent_->InverseTransformVector(v) : v;
    return Unscale(Quaternion::Inverse(localRotation_) * q, localScale_);
}

void Transform::SetPosition(const Vector3& p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

void Transform::SetRotation(const Quaternion& q) {
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

// The order is free: both conversions depend on the parent alone, not on this transform's own
// values.
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 direction = worldPoint - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation is kept.
    if (direction.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) { LookAt(target.position(), worldUp); }

void Transform::Translate(const Vector3& offset, Space space) {
    SetPosition(position() + (space == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(const Vector3& eulers, Space space) {
    const Quaternion delta = Quaternion::Euler(eulers);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the world's.
        SetLocalRotation(localRotation_ * delta);
    } else {
        SetRotation(delta * rotation());
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GameObject& self = gameObject();
    // Nothing to do when already under this parent or already a scene root. A parentless object
    // outside the scene goes on and is refused when detaching fails.
    if (parent == parent_ && (parent_ || self.inScene_)) return;
    // IsChildOf counts the transform itself, so this also refuses self-parenting. A cycle would
    // make the parent walks in root() and IsChildOf endless.
    if (parent && parent->IsChildOf(*this)) {
        Debug::LogError("cannot move '" + self.name() + "' under its own descendant '" + parent->name() + "'");
        return;
    }
    // Mid-destruction the subtree has already been disabled and destroyed: nothing may leave it or join it.
    if (self.destroying_ || (parent && parent->gameObject().destroying_)) {
        Debug::LogError("cannot move '" + self.name() + "'" + (parent ? " under '" + parent->name() + "'" : "") +
                        " while it is being destroyed");
        return;
    }
    if (parent && &parent->context() != &context()) {
        Debug::LogError("cannot move '" + self.name() + "' under an object of another engine context");
        return;
    }
    // Read before detaching, which clears parent_ and would turn these into plain local values.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();

    EngineContext& ctx = context();
    auto owned = ctx.DetachObject(self);
    if (!owned) {
        Debug::LogError("cannot move '" + self.name() + "' while its template is being built");
        return;
    }
    ctx.AttachObject(std::move(owned), parent, worldPositionStays);
    // Otherwise the local values stay as they are and the object shifts with its new parent.
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vector3 parentScale = parent ? parent->lossyScale() : Vector3::one;
        // A world scale of 6 under a parent scale of 2 needs a local 3. An axis where the parent's
        // scale is zero gets 0.
        SetLocalScale({SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                       SafeDivide(worldScale.z, parentScale.z)});
    }
    // Comes last because it can run OnCreate, OnEnable and OnDisable: they see the final
    // placement, and one of them may destroy this object, so no member may be used afterwards.
    ctx.RefreshActive(self);
}

void Transform::ReserveChildren(int count) {
    if (count > 0) children_.reserve(static_cast<std::size_t>(count));
}

// A negative index turns into a huge unsigned one, so at() throws for it as for one past the end.
Transform& Transform::GetChild(int index) const { return children_.at(static_cast<std::size_t>(index))->transform(); }

// Walks one name per level, inactive children included; an empty path returns this transform. Only
// the first child with a matching name is followed: if two are called "a" and only the second has
// a "b", "a/b" gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : current->children_) {
            if (child->name() == part) {
                next = &child->transform();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        // "a/b" leaves "b" for the next level; without a slash the path becomes empty and the loop
        // ends.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : context().scene().roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (&list[i]->transform() == this) return static_cast<int>(i);
    // Also the answer when the transform is in no list, so 0 alone does not prove it is first.
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : context().scene().roots_;
    const int from = GetSiblingIndex();
    // Confirms that the index really is this transform's; it also stops on an empty list, where
    // the clamp below would have an upper bound of -1.
    if (from >= static_cast<int>(list.size()) || &list[static_cast<std::size_t>(from)]->transform() != this) return;
    // The index is the final position, counted after removal: moving A to 2 in A, B, C, D leaves
    // B, C, D and then gives B, C, A, D.
    const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto owned = std::move(list[static_cast<std::size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(owned));
}

}  // namespace engine
