#pragma once

#include <vector>

#include "framework/base_behaviour.h"
#include "platform/math/vector3.h"
#include "platform/tween/tween.h"

// The tutorial hand on the game screen: it traces a looping path of four curves through nine points (the local
// positions of its parent's other children, in child order) until the first press, which hides its parent. The
// hand itself is the child named "HandMovePath". The UI manager shows the parent again at every level start; the
// path, started once, keeps looping meanwhile.
class FingerTips : public BaseBehaviour {
public:
    static constexpr int kPointsNeeded = 9;
    static constexpr float kCurveSeconds = 0.8f;

    // The path points in the parent's space, appended at start.
    std::vector<engine::Vector3> vector3s;

    // From p0, the four quadratic curves (p0, p1, p2), (p2, p3, p4), (p4, p5, p6), (p6, p7, p8), 0.8 s each,
    // looping without end. Fewer than nine points: a log line, and the hand stands still.
    void Move();
    // Makes the hand's parent inactive.
    void Hide();

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    engine::Tween path_;
};
