/*
 * Places, turns and scales a tip's UI element late in each frame. The handles are resolved anew
 * each time, and a missing one skips just the step that needs it.
 */
#include "ui/msg_tips.h"

#include <algorithm>

#include "platform/core/engine_context.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/tween/transform_tweens.h"
#include "ui/hint_player.h"

void MsgTips::OnEnable() {
    if (engine::Transform* ui = UI.Get()) ui->gameObject().SetActive(true);
}

engine::Transform* MsgTips::Target() const {
    if (engine::Transform* t = target.Get()) return t;
    return HintPlayer::transform.Get();
}

float MsgTips::Calculate(float dis) const {
    if (dis > maxDis) return 0.0f;
    if (dis <= 0.0f) return maxScale;
    // With the default values the tip has a scale of 0.2 / 9, about 0.022, at distance 3 and
    // reaches its cap of 0.05 at distance 2, since 0.2 / 4 = 0.05.
    return std::clamp(k / (dis * dis), 0.0f, maxScale);
}

void MsgTips::ShowMsgTips() {
    engine::Transform* ui = UI.Get();
    if (!ui) return;
    // Takes the camera's direction, not the line to the camera, so the tip stays parallel to the
    // view wherever it stands.
    if (engine::Camera* camera = engine::Camera::Main(context())) ui->SetForward(camera->transform().forward());
    if (engine::Transform* anchor = uiPos.Get()) ui->SetPosition(anchor->position());
}

void MsgTips::SetScale() {
    engine::Transform* ui = UI.Get();
    engine::Transform* t = Target();
    if (!ui || !t) return;
    const float s = Calculate(engine::Vector3::Distance(transform().position(), t->position()));
    // Each frame's tween takes over from the last one, where it left the scale.
    scaling_.Kill();
    scaling_ = engine::TweenLocalScale(*ui, engine::Vector3::one * s, kScaleSeconds);
}

void MsgTips::OnLateFrame() {
    ShowMsgTips();
    SetScale();
}
