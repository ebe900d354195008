#pragma once

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/physics/box_collider.h"

// Which solid boxes of a level stand in the way of a dart: walls, fences and props, each as the box it is in the
// world, gathered afresh each frame (props break, levels change). A dart flies level at the height of the hand
// that let it go, so a box lower than that (the ground, a low fence) lets it pass. Reads the colliders' placement
// only; it asks the physics world nothing.
class LineOfFire {
public:
    static constexpr float kDartRadius = 0.15f;

    // The solid, static boxes below `level` (an inactive one, or one moved by physics, is left out).
    void Gather(const engine::GameObject& level);
    // The object of the first box that a dart let go at `from` meets on its way to `to` (flying level at the height
    // of `from`), or null when the way is clear. Valid in this frame only.
    engine::GameObject* FirstBlocker(const engine::Vector3& from, const engine::Vector3& to) const;
    bool Clear(const engine::Vector3& from, const engine::Vector3& to) const { return !FirstBlocker(from, to); }

private:
    struct Box {
        engine::Vector3 centre;
        engine::Quaternion toLocal;
        engine::Vector3 half;
        engine::Handle<engine::GameObject> owner;
    };
    // Where along the segment (0..1) it first enters `box` grown by the dart's radius; above 1 when it does not.
    static float Entry(const Box& box, const engine::Vector3& from, const engine::Vector3& to);

    std::vector<engine::BoxCollider*> found_;
    std::vector<Box> boxes_;
    // The level the lists were last given room for: every box it holds, shown or not (pieces of props).
    engine::ObjectId roomFor_;
};
