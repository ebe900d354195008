/*
 * Turns anchors, pivot, size delta and anchored position into the transform's local position, and
 * reads moves made on the transform back into the anchored position. Setters change their fields
 * and end in Apply, which writes the transform and records the result in placed_ for later
 * comparison. Sizes are not cached: rect() asks the parent's rect() on each call, and so on up the
 * chain.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/game_object.h"

namespace engine {

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    // Must run before the anchors change: an outside move is measured from the reference point of
    // the old anchors, and the new ones would turn the same local position into a different
    // offset.
    KeepOutsideMove();
    anchorMin_ = min;
    anchorMax_ = max;
    Apply();
}

void RectTransform::SetPivot(const Vector2& pivot) {
    KeepOutsideMove();
    pivot_ = pivot;
    Apply();
}

void RectTransform::SetAnchoredPosition3D(const Vector3& position) {
    anchoredPosition_ = position;
    // Without this, Apply would find the transform away from placed_ after an outside move and
    // overwrite the position just set.
    hasPlaced_ = false;  // the new position replaces any move made through the transform
    Apply();
}

void RectTransform::SetAnchoredPosition(const Vector2& position) {
    // Only x and y are replaced here, so an outside move's z has to be taken in first.
    KeepOutsideMove();
    anchoredPosition_.x = position.x;
    anchoredPosition_.y = position.y;
    hasPlaced_ = false;
    Apply();
}

void RectTransform::SetSizeDelta(const Vector2& size) {
    KeepOutsideMove();
    sizeDelta_ = size;
    Apply();
}

void RectTransform::Place(const Vector2& anchor, const Vector2& size, const Vector2& position) {
    KeepOutsideMove();
    anchorMin_ = anchorMax_ = pivot_ = anchor;
    sizeDelta_ = size;
    anchoredPosition_ = {position.x, position.y, anchoredPosition_.z};
    hasPlaced_ = false;
    Apply();
}

bool RectTransform::ParentRect(Rect& out) const {
    const Transform* parent = transform().parent();
    if (!parent) return false;
    const RectTransform* p = parent->gameObject().GetComponent<RectTransform>();
    if (!p) return false;
    out = p->rect();
    return true;
}

Rect RectTransform::rect() const {
    Rect parent;
    Vector2 size = sizeDelta_;
    if (ParentRect(parent)) {
        // Stretched anchors add their share of the parent: anchors 0 to 1 in a parent 200 wide
        // with a size delta of -20 give 180, and a pivot of 0.5 then puts the left edge at -90.
        size.x += parent.width * (anchorMax_.x - anchorMin_.x);
        size.y += parent.height * (anchorMax_.y - anchorMin_.y);
    }
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::Reference(const Rect& parent) const {
    // The pivot's place between the anchors, in the parent's rectangle.
    const float ax = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
    // With anchors 0 to 1 and a pivot of 0.25, the reference lies a quarter of the way across the
    // parent.
    const float ay = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
    return {parent.x + parent.width * ax, parent.y + parent.height * ay};
}

Vector3 RectTransform::anchoredPosition3D() const {
    if (!hasPlaced_) return anchoredPosition_;
    Rect parent;
    return ParentRect(parent) ? AnchoredPositionIn(parent) : anchoredPosition_;
}

Vector3 RectTransform::AnchoredPositionIn(const Rect& parent) const {
    const Vector3 local = transform().localPosition();
    // The comparison is exact, so even a tiny outside move counts; subtracting the reference then
    // undoes the sum made in Apply.
    if (!hasPlaced_ || local.ExactlyEquals(placed_)) return anchoredPosition_;
    const Vector2 reference = Reference(parent);
    return {local.x - reference.x, local.y - reference.y, local.z};
}

void RectTransform::KeepOutsideMove() { anchoredPosition_ = anchoredPosition3D(); }

void RectTransform::Apply() {
    Rect parent;
    if (!ParentRect(parent)) return;  // a root (a canvas) is placed by its owner
    // A move made through the transform since the last placement is kept.
    anchoredPosition_ = AnchoredPositionIn(parent);
    const Vector2 reference = Reference(parent);
    transform().SetLocalPosition(
        {reference.x + anchoredPosition_.x, reference.y + anchoredPosition_.y, anchoredPosition_.z});
    // Read back from the transform, so that the exact comparison is against the value it reports.
    placed_ = transform().localPosition();
    hasPlaced_ = true;
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    const Rect r = rect();
    const Vector3 local[4] = {{r.x, r.y, 0.0f},
                              {r.x, r.y + r.height, 0.0f},
                              {r.x + r.width, r.y + r.height, 0.0f},
                              {r.x + r.width, r.y, 0.0f}};
    // Going through the transform applies rotation and scale, so the corners need not be
    // axis-aligned.
    for (int i = 0; i < 4; ++i) corners[i] = transform().TransformPoint(local[i]);
}

}  // namespace engine
