/*
 * Animates a hand along curves laid out by its sibling objects. At start the siblings' positions
 * are copied into a list, and the sequence built from them then loops by itself. Each frame only
 * checks for a press, which switches off the parent and the hand with it. Because the points are
 * copied, moving a sibling later does not change the path.
 */
#include "ui/finger_tips.h"

#include <string>

#include "framework/bezier.h"
#include "platform/core/debug.h"
#include "platform/core/engine_context.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/tween/sequence.h"
#include "platform/tween/transform_tweens.h"

namespace {

constexpr std::string_view kHandName = "HandMovePath";

}  // namespace

void FingerTips::OnStart() {
    if (engine::Transform* parent = transform().parent())
        for (int i = 0; i < parent->childCount(); ++i) {
            engine::Transform& child = parent->GetChild(i);
            // The hand is among its parent's children too; without this test its own position
            // would become a path point.
            if (child.name() != kHandName) vector3s.push_back(child.localPosition());
        }
    Move();
}

void FingerTips::Move() {
    if (vector3s.size() < static_cast<std::size_t>(kPointsNeeded)) {
        engine::Debug::LogError("FingerTips on '" + name() + "': the path needs " + std::to_string(kPointsNeeded) +
                                " points, it has " + std::to_string(vector3s.size()) + "; the hand stands still");
        return;
    }
    // A further call replaces the running path, so that two sequences never move the hand at once.
    path_.Kill();
    const auto& p = vector3s;
    transform().SetLocalPosition(p[0]);
    engine::PathOptions options;
    options.type = engine::PathType::Linear;
    options.mode = engine::PathMode::Full3D;
    options.resolution = 10;
    engine::Sequence sequence = engine::NewSequence(context());
    for (int c = 0; c < 4; ++c) {
        // Neighbouring curves share an end point, so four curves need 4 * 2 + 1 = 9 points: c = 0
        // takes points 0 to 2, and c = 3 takes points 6 to 8. One round lasts 4 * 0.8 = 3.2
        // seconds.
        const std::vector<engine::Vector3> curve = Bezier::Bezier2Path(p[2 * c], p[2 * c + 1], p[2 * c + 2]);
        sequence.Append(
            engine::TweenLocalPath(transform(), curve, kCurveSeconds, options).SetEase(engine::Ease::Linear));
    }
    sequence.SetLoops(-1).SetTarget(transform());
    path_ = sequence;
}

void FingerTips::Hide() {
    if (engine::Transform* parent = transform().parent()) parent->gameObject().SetActive(false);
}

void FingerTips::OnFrame() {
    if (context().Service<engine::Input>().GetPointerDown()) Hide();
}
