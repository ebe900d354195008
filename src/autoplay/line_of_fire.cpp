/*
 * Snapshots a level's solid boxes as oriented boxes and finds which of them a dart's level path
 * meets first. Gather must run before FirstBlocker, whose answers reflect the boxes as they stood
 * at that gathering. FirstBlocker hands each box to Entry and keeps the smallest fraction along
 * the path.
 */
#include "autoplay/line_of_fire.h"

#include <algorithm>
#include <cmath>

void LineOfFire::Gather(const engine::GameObject& level) {
    found_.clear();
    boxes_.clear();
    if (level.id() != roomFor_) {
        // A new level: room for all its boxes, so that pieces shown later grow neither list.
        roomFor_ = level.id();
        level.GetComponentsInChildren(found_, true);
        boxes_.reserve(found_.size());
        found_.clear();
    }
    level.GetComponentsInChildren(found_);
    for (engine::BoxCollider* box : found_) {
        if (!box->isActiveAndEnabled() || box->isTrigger() || box->attachedRigidBody()) continue;
        const engine::ColliderPose pose = box->Pose();
        engine::Vector3 half = engine::Vector3::Scale(pose.scale, box->size()) * 0.5f;
        // A mirrored scale gives a negative half size, which could put lo above hi in Entry and
        // make its parallel-axis test miss.
        half = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
        const engine::Vector3 centre = pose.Apply(box->center());
        boxes_.push_back({centre, engine::Quaternion::Inverse(pose.rotation), half,
                          engine::Handle<engine::GameObject>(&box->gameObject())});
    }
}

// Clips the path against the box's three pairs of faces in the box's own axes. A 10 m path along x
// toward a box centred 5 m ahead with half size 0.5 enters at (5 - 0.65) / 10 = 0.435 and leaves
// at 0.565. A start already inside yields 0.
float LineOfFire::Entry(const Box& box, const engine::Vector3& from, const engine::Vector3& to) {
    const engine::Vector3 a = box.toLocal * (from - box.centre);
    const engine::Vector3 d = box.toLocal * (to - from);
    const float lo[3] = {-box.half.x - kDartRadius, -box.half.y - kDartRadius, -box.half.z - kDartRadius};
    const float hi[3] = {box.half.x + kDartRadius, box.half.y + kDartRadius, box.half.z + kDartRadius};
    const float start[3] = {a.x, a.y, a.z};
    const float step[3] = {d.x, d.y, d.z};
    float enter = 0.0f, leave = 1.0f;
    for (int i = 0; i < 3; ++i) {
        // Parallel to these faces the division would blow up; the path either stays between them
        // throughout or misses.
        if (std::fabs(step[i]) < 1e-7f) {
            if (start[i] < lo[i] || start[i] > hi[i]) return 2.0f;
            continue;
        }
        float t0 = (lo[i] - start[i]) / step[i];
        float t1 = (hi[i] - start[i]) / step[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return 2.0f;
    }
    return enter;
}

engine::GameObject* LineOfFire::FirstBlocker(const engine::Vector3& from, const engine::Vector3& to) const {
    const engine::Vector3 a = from;
    const engine::Vector3 b{to.x, from.y, to.z};
    float nearest = 2.0f;
    engine::GameObject* blocker = nullptr;
    for (const Box& box : boxes_) {
        const float t = Entry(box, a, b);
        if (t < nearest) {
            nearest = t;
            blocker = box.owner.Get();
        }
    }
    return blocker;
}
