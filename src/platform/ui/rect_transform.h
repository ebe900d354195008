#pragma once

#include "platform/core/behaviour.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace engine {

// A rectangle in the parent UI rectangle's space.
struct Rect {
    float x = 0.0f;  // left
    float y = 0.0f;  // bottom
    float width = 0.0f;
    float height = 0.0f;
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 size() const { return {width, height}; }
    bool Contains(const Vector2& p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

// A UI rectangle: placed by anchors in its parent UI rectangle (or the canvas), a pivot, an anchored 3D position
// and a size delta, in canvas units. It owns its object's local position: every change places the transform at
// once, so world positions can be read right away. A move made through the transform itself (a position tween, a
// follow step, a new parent) is kept: it reads back as the anchored position it amounts to, and the layout places
// the object from there. Rotation and scale stay the transform's own. A UI rectangle with no UI rectangle above
// it (the canvas's own) only has a size; its owner places it.
class RectTransform final : public Behaviour {
public:
    RectTransform() : Behaviour(false) {}

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchors(const Vector2& min, const Vector2& max);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(const Vector2& pivot);
    Vector3 anchoredPosition3D() const;
    Vector2 anchoredPosition() const {
        const Vector3 p = anchoredPosition3D();
        return {p.x, p.y};
    }
    void SetAnchoredPosition3D(const Vector3& position);
    void SetAnchoredPosition(const Vector2& position);
    // The size beyond what the anchors span (the whole size for point anchors).
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const Vector2& size);
    // Point anchors at `anchor` with the pivot there too, a size and a position: the usual fixed widget.
    void Place(const Vector2& anchor, const Vector2& size, const Vector2& position);

    // The rectangle in this object's own space (the pivot at the origin), in canvas units.
    Rect rect() const;
    // The four corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;

    // Places the transform from the anchors and the parent's current size; the layout calls it when sizes change.
    void Apply();

protected:
    void OnEnable() override { Apply(); }

private:
    // The parent UI rectangle's rect, or none (a canvas root keeps the size it is given).
    bool ParentRect(Rect& out) const;
    // Where the anchored position is measured from in the parent's rectangle.
    Vector2 Reference(const Rect& parent) const;
    // The anchored position, a move made through the transform since the last placement included, in `parent`.
    Vector3 AnchoredPositionIn(const Rect& parent) const;
    // Takes a move made through the transform since the last placement into the anchored position.
    void KeepOutsideMove();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector3 anchoredPosition_{};
    Vector2 sizeDelta_{100.0f, 100.0f};
    // The local position this rectangle last gave its transform; a different one was set by someone else.
    Vector3 placed_{};
    bool hasPlaced_ = false;
};

}  // namespace engine
