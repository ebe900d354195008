#include "content/game_guidance.h"

#include <memory>
#include <string>

#include "camera/camera_follow.h"
#include "camera/main_camera_controller.h"
#include "content/first_run_tutorial.h"
#include "content/game_process.h"
#include "content/game_screen.h"
#include "content/process_flow.h"
#include "level/process/my_analytics.h"
#include "level/process/process_manager.h"
#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/vcam/virtual_camera.h"
#include "ui/guide.h"
#include "ui/hint_player.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// The play camera's near plane; the pan gives it to the lens at start (a negative one suits only an orthographic
// lens, and would cost a perspective one its depth precision).
constexpr float kPlayNearPlane = 0.3f;
// How fast the first-run pan travels to the first enemy and back: a level's length in a second or two, so the
// ninja is out of view only briefly.
constexpr float kPanSpeed = 12.0f;

void BuildPan(GameScene& scene) {
    engine::Camera* camera = scene.mainCamera.Get();
    if (!camera) return;
    auto& pan = camera->gameObject().AddComponent<MainCameraController>();
    pan.virtualCamera = scene.playCamera;
    pan.player = scene.ninjaPlace;
    pan.nearClipPlane = kPlayNearPlane;
    pan.speed = kPanSpeed;
}

void BuildFollowView(engine::EngineContext& context, engine::Transform& player) {
    GameObject& o = context.CreateObject("CM_Follow");
    o.transform().SetPosition(player.position() + Vector3{0.0f, 4.0f, -10.0f});
    auto& camera = o.AddComponent<engine::VirtualCamera>();
    camera.SetPriority(0);
    camera.lens().fieldOfView = 50.0f;
    camera.lens().nearClipPlane = kPlayNearPlane;
    camera.lens().farClipPlane = 200.0f;
    o.AddComponent<CameraFollow>().target = player;
}

// A flat cyan arrow lying just above the ground, pointing along its forward; hidden (scale 0) until it is shown.
void BuildGuide(engine::EngineContext& context, engine::Transform& player) {
    auto colour = std::make_shared<engine::Material>("Unlit", "Guide");
    colour->SetColor("_BaseColor", {0.35f, 0.95f, 1.0f, 1.0f});
    GameObject& o = context.CreateObject("Guide");
    o.transform().SetPosition({player.position().x, 0.08f, player.position().z});
    o.transform().SetLocalScale(Vector3::zero);
    auto part = [&](const char* name, engine::PrimitiveType type, const Vector3& at, const Vector3& scale,
                    const Vector3& euler) {
        GameObject& p = context.CreateObject(name, &o.transform());
        p.transform().SetLocalPosition(at);
        p.transform().SetLocalEulerAngles(euler);
        p.transform().SetLocalScale(scale);
        auto& r = p.AddComponent<engine::MeshRenderer>();
        r.mesh = engine::Primitives::Get(type);
        r.SetMaterial(colour);
        r.castShadows = false;
    };
    part("Head", engine::PrimitiveType::Cone, {0.0f, 0.0f, 0.8f}, {1.0f, 0.7f, 0.12f}, {90.0f, 0.0f, 0.0f});
    part("Shaft", engine::PrimitiveType::Box, {0.0f, 0.0f, 0.1f}, {0.32f, 0.06f, 0.8f}, Vector3::zero);
    o.AddComponent<Guide>().player = player;
}

void BuildProcesses(engine::EngineContext& context, GameScene& scene) {
    GameObject& o = context.CreateObject("ProcessManager");
    o.SetActive(false);
    o.AddComponent<ProcessManager>();
    o.AddComponent<MyAnalytics>();
    o.AddComponent<ProcessFlow>();
    GameObject& tutorialObject = context.CreateObject("Tutorial", &o.transform());
    auto& tutorial = tutorialObject.AddComponent<FirstRunTutorial>();
    tutorial.processID = EnumProcess::Tutorial;
    tutorial.progression01 = "FirstRun";
    if (UIManager* ui = scene.uiManager.Get())
        if (engine::Transform* hint = GameScreenPart(*ui, "TapToStart")) tutorial.tapHint = hint->gameObject();
    GameObject& playObject = context.CreateObject("Play", &o.transform());
    auto& play = playObject.AddComponent<GameProcess>();
    play.processID = EnumProcess::Play;
    play.progression01 = "Game";
    o.SetActive(true);
}

}  // namespace

void BuildGameGuidance(engine::EngineContext& context, GameScene& scene) {
    engine::Transform* player = scene.ninjaPlace.Get();
    if (!player) return;
    HintPlayer::transform = player;
    BuildPan(scene);
    BuildFollowView(context, *player);
    BuildGuide(context, *player);
    BuildProcesses(context, scene);
}
