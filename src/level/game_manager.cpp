/*
 * Runs the camera and time effects of play from a few flags: other calls only raise or clear
 * isChangeCamera and isChangeTimeScale, and OnFrame moves the view and the time scale a step
 * towards what they ask for. OnCreate must record the normal view before the first blend, since
 * that is where the camera returns to. Switching between the two virtual cameras works apart from
 * this, through priorities and the brain's blend time.
 */
#include "level/game_manager.h"

#include <cmath>
#include <string>

#include "data/settings_keys.h"
#include "framework/event_log.h"
#include "framework/name_code.h"
#include "framework/search_utils.h"
#include "level/res_manager.h"
#include "platform/core/debug.h"
#include "platform/math/scalar_math.h"
#include "platform/nav/path_finder.h"
#include "platform/render/particle_effect.h"
#include "platform/store/settings_service.h"
#include "platform/ui/rect_transform.h"
#include "pool/l_pool_manager.h"
#include "ui/ui_arrow.h"
#include "ui/ui_manager.h"

using engine::ScalarMath;

void GameManager::OnCreate() {
    SingletonManager<GameManager>::OnCreate();
    // A second manager stops here, before it reads the store or looks up any camera.
    if (Instance() != this) return;
    flyingMoney_.reserve(kFlyingMoneyRoom);
    money = SettingsKeys::TotalMoney.Read(context().Service<engine::SettingsService>().store());
    mainCamera = engine::Camera::Main(context());
    if (engine::VirtualCamera* first = cinema_First.Get()) {
        framingBody = first->gameObject().GetComponent<engine::FramingBody>();
        // Rotation, field of view and offset are read while the camera is still untouched; read
        // during a zoom, they would make the zoomed view the normal one.
        startRot = first->transform().rotation();
        startView = first->lens().fieldOfView;
        if (engine::FramingBody* body = framingBody.Get()) startOffest = body->offset;
    }
    if (engine::Camera* camera = mainCamera.Get())
        m_CameraBrain = camera->gameObject().GetComponent<engine::CameraBrain>();
}

void GameManager::OnStart() {
    UI = UIManager::GetPanel<ResManager>().UIMoneyicon;
    if (UIManager* ui = UIManager::instance.Get())
        if (engine::Text* text = ui->money.Get()) {
            // Room for 11 characters, enough for "-2147483648", so later totals fit without the
            // text growing.
            text->ReserveRoom(kLongestMoneyText);
            text->text = std::to_string(money);
        }
    if (engine::GameObject* arrow = uIArrow.Get()) arrow->SetActive(false);
    ResetFeel();
}

// LevelManager calls this after the old level is deactivated and the new one made, so the scan
// works on the new level.
void GameManager::Init() { ResetFeel(); }

void GameManager::ResetFeel() {
    AStarScan();
    // Clearing the flags does not snap anything: the view and the time scale ease back over the
    // following frames.
    isChangeCamera = false;
    isChangeTimeScale = false;
    CutCinemaCamera(2, 1, 0.01f);
}

void GameManager::OnFrame() {
    const float unscaled = context().time().unscaledDeltaTime();
    BlendCamera(unscaled);
    EaseTimeScale(unscaled);
    // The end is logged once, in the frame the flag is found cleared, whether the second ran out
    // or ResetFeel cut it short. The time scale is still on its way back to 1 then.
    if (slowMotionLogged && !isChangeTimeScale) {
        slowMotionLogged = false;
        EventLog::Of(context()).Add("slow_motion").Bool("on", false);
    }
}

float GameManager::ZoomFactor(float unscaledDeltaTime) {
    // The exponential makes the result independent of how time is cut into frames: two steps of
    // 0.25 s close the same 63% of the gap as one of 0.5 s. A negative frame time counts as 0 and
    // moves nothing.
    return 1.0f - std::exp(-kZoomRate * std::max(0.0f, unscaledDeltaTime));
}

void GameManager::BlendCamera(float unscaledDelta) {
    engine::VirtualCamera* camera = cinema_First.Get();
    if (!camera) return;
    const engine::Quaternion targetRot = isChangeCamera ? endRot : startRot;
    const float targetView = isChangeCamera ? endView : startView;
    const engine::Vector3 targetOffset = isChangeCamera ? endOffest : startOffest;
    // The clamp keeps a long frame from overshooting: at 4 per second, a frame of 0.25 s or more
    // lands exactly on the normal view.
    const float k = isChangeCamera ? ZoomFactor(unscaledDelta) : ScalarMath::Clamp01(kUnzoomRate * unscaledDelta);
    engine::Transform& t = camera->transform();
    t.SetRotation(engine::Quaternion::Lerp(t.rotation(), targetRot, k));
    float& fov = camera->lens().fieldOfView;
    // With k = 0.1, a field of view of 60 heading for 40 goes to 58, then to 56.2; rotation and
    // offset close their gaps by the same k.
    fov += (targetView - fov) * k;
    if (engine::FramingBody* body = framingBody.Get()) body->offset += (targetOffset - body->offset) * k;
}

void GameManager::EaseTimeScale(float unscaledDelta) {
    engine::Time& time = context().time();
    float scale = time.timeScale();
    if (isChangeTimeScale) {
        // At 1/60 s the factor is 0.15, so the first step takes the scale from 1 to about 0.92.
        scale += (kSlowMotionScale - scale) * ScalarMath::Clamp01(9.0f * unscaledDelta);
        time.SetTimeScale(scale);
        bulletTimeWaitTime -= unscaledDelta;
        if (bulletTimeWaitTime <= 0.0f) isChangeTimeScale = false;  // the scale eases back from the next frame
    } else if (!ScalarMath::Approximately(scale, 1.0f)) {
        bulletTimeWaitTime = 1.0f;
        scale += (1.0f - scale) * ScalarMath::Clamp01(10.0f * unscaledDelta);
        time.SetTimeScale(scale);
    }
}

void GameManager::CutCinemaCamera(int first_Level, int second_Level, float cutTime) {
    engine::VirtualCamera* first = cinema_First.Get();
    engine::VirtualCamera* second = cinema_Second.Get();
    if (!first || !second) {
        engine::Debug::LogError("GameManager: CutCinemaCamera needs both virtual cameras");
        return;
    }
    engine::VirtualCamera& winner = first_Level > second_Level ? *first : *second;  // a tie goes to the second
    // Returning here leaves the priorities and the blend time as they were. Without a brain the
    // live test cannot be made and the priorities are set regardless.
    if (engine::CameraBrain* brain = m_CameraBrain.Get(); brain && brain->IsLive(winner)) return;
    CutCinemaCamera(*first, *second, first_Level, second_Level, cutTime);
}

void GameManager::CutCinemaCamera(engine::VirtualCamera& first, engine::VirtualCamera& second, int first_Level,
                                  int second_Level, float cutTime) {
    first.SetPriority(first_Level);
    second.SetPriority(second_Level);
    if (engine::CameraBrain* brain = m_CameraBrain.Get()) brain->defaultBlendTime = cutTime;
}

void GameManager::BulletTime() {
    isChangeTimeScale = true;
    // A hit during slow motion refills the second rather than adding to it, and slowMotionLogged
    // keeps it from logging a second start.
    bulletTimeWaitTime = 1.0f;
    if (!slowMotionLogged) {
        slowMotionLogged = true;
        EventLog::Of(context()).Add("slow_motion").Bool("on", true);
    }
}

UIArrow* GameManager::ShowUIArrow() {
    engine::GameObject& clone = LPoolManager::Release(NameCode::PoolUIArrow);
    if (UIManager* ui = UIManager::instance.Get()) clone.transform().SetParent(&ui->transform(), true);
    // Position and scale are set after the parenting, since both are relative to the parent.
    if (auto* rect = clone.GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition3D(engine::Vector3::zero);
    clone.transform().SetLocalScale(engine::Vector3::one);
    UIArrow* arrow = clone.GetComponent<UIArrow>();
    if (!arrow) engine::Debug::LogError("GameManager: the clone of \"" + std::string(NameCode::PoolUIArrow) +
                                        "\" carries no UIArrow");
    return arrow;
}

void GameManager::SpawnCollisionParticle(PropType type, const engine::Vector3& position) {
    engine::GameObject& clone = LPoolManager::Release(type, position);
    engine::ParticleEffect* effect = clone.GetComponentInChildren<engine::ParticleEffect>();
    // Coming out of the pool played an effect that plays on awake; playing it again in the same instant would
    // burst twice over. One that was already playing starts over.
    if (effect && !(effect->isPlaying() && effect->time() <= 0.0f)) effect->Play();
    StartCoroutine(SearchUtils::DelayHide(clone, effect));
}

void GameManager::AStarScan() { context().Service<engine::PathFinder>().Scan(); }
