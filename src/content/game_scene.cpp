#include "content/game_scene.h"

#include <string>

#include "content/arrow_template.h"
#include "content/dart_templates.h"
#include "content/game_guidance.h"
#include "content/game_screen.h"
#include "content/ninja_scene.h"
#include "data/data_manager.h"
#include "data/sound/audio_manager.h"
#include "data/sound/game_sounds.h"
#include "data/sound/vibrator_manager.h"
#include "framework/event_center.h"
#include "framework/func_manager.h"
#include "framework/name_code.h"
#include "platform/core/game_object.h"
#include "platform/nav/collider_nav_geometry.h"
#include "platform/nav/path_finder.h"
#include "platform/render/light.h"
#include "platform/render/render_scene.h"
#include "platform/vcam/framing_body.h"
#include "pool/l_pool_manager.h"
#include "ui/ui_camera_controller.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

// The play camera: behind and above the ninja, pitched down about 48 degrees, the ninja low in the lower third
// of the screen and the way ahead above it: what stands at the end of a dart's 20 m range is seen whole below
// the panels at the top. (A steeper view would hide it under them on a portrait screen.) The zoomed view (a dart
// in flight) comes closer and lower, over the ninja's shoulder, pitched down about 34 degrees: the ninja big at
// the bottom of the screen, and the dart's whole way and what stands at its end in view below the panels.
const Vector3 kPlayOffset{0.0f, 19.0f, -9.0f};
const Vector3 kPlayLookAhead{0.0f, 0.0f, 8.0f};
constexpr float kPlayFieldOfView = 48.0f;
const Vector3 kZoomOffset{0.0f, 10.0f, -7.0f};
const Vector3 kZoomLookAhead{0.0f, 0.0f, 8.0f};
constexpr float kZoomFieldOfView = 46.0f;
// The victory view swings down to face the ninja at its own height, a little to one side: at the end of its walk
// it turns back down the level (a yaw of 180 degrees) to cheer toward this camera. Low enough to look under the
// finish line's banner, which stands a few metres before the end point, with the sky behind the ninja.
const Vector3 kVictoryOffset{-1.8f, 1.4f, -5.0f};
const Vector3 kVictoryLookAt{0.0f, 1.0f, 0.0f};
constexpr float kVictoryFieldOfView = 42.0f;

// The sky: light blue at the top of the screen to near white below.
const engine::Color kSkyTop{0.48f, 0.72f, 0.95f, 1.0f};
const engine::Color kSkyHorizon{0.90f, 0.95f, 0.98f, 1.0f};

Quaternion Looking(const Vector3& from, const Vector3& to) { return Quaternion::LookRotation(to - from); }

engine::VirtualCamera& VirtualCamera(engine::EngineContext& context, const char* name, engine::Transform& follow,
                                     const Vector3& offset, const Quaternion& rotation, float fieldOfView,
                                     int priority) {
    GameObject& o = context.CreateObject(name);
    o.transform().SetPositionAndRotation(follow.position() + offset, rotation);
    auto& body = o.AddComponent<engine::FramingBody>();
    body.follow = follow;
    body.offset = offset;
    auto& camera = o.AddComponent<engine::VirtualCamera>();
    camera.SetPriority(priority);
    camera.lens().fieldOfView = fieldOfView;
    camera.lens().nearClipPlane = 0.3f;
    camera.lens().farClipPlane = 200.0f;
    return camera;
}

// One warm sun from the upper left-front with soft shadows, a cool ambient so shadows read bluish.
void BuildLight(engine::EngineContext& context) {
    context.Service<engine::RenderScene>().ambientLight = {0.36f, 0.41f, 0.53f, 1.0f};
    GameObject& sun = context.CreateObject("Sun");
    sun.transform().SetEulerAngles({52.0f, 35.0f, 0.0f});
    auto& light = sun.AddComponent<engine::Light>();
    light.color = {1.0f, 0.95f, 0.86f, 1.0f};
    light.intensity = 0.95f;
    light.shadowStrength = 0.65f;
    light.shadowDistance = 45.0f;
}

// The function managers and the registry that files them; the pools of what the game hands out.
void BuildManagers(engine::EngineContext& context) {
    GameObject& managers = context.CreateObject("Managers");
    managers.SetActive(false);
    managers.AddComponent<DataManager>();
    managers.AddComponent<VibratorManager>();
    auto& pools = managers.AddComponent<LPoolManager>();
    pools.pools = {
        Pool(std::string(NameCode::PoolUIMoney), 5, PoolType::ScreenUI, true),
        Pool(std::string(NameCode::PoolCollisionBox), 2, PoolType::Obj, true),
        Pool(std::string(NameCode::PoolCollisionOil), 2, PoolType::Obj, true),
        Pool(std::string(NameCode::PoolCollisionWall), 2, PoolType::Obj, true),
        Pool(std::string(NameCode::PoolCollisionEnemy), 2, PoolType::Obj, true),
        Pool(std::string(NameCode::PoolCollisionEnemyDart), 2, PoolType::Obj, true),
        Pool(std::string(NameCode::PoolCoin), 4, PoolType::Obj, true),
    };
    pools.pools.push_back(ArrowPool());
    for (Pool& pool : DartPools()) pools.pools.push_back(std::move(pool));
    GameObject& audio = context.CreateObject("AudioManager", &managers.transform());
    AddGameSounds(audio);
    audio.AddComponent<AudioManager>();
    managers.AddComponent<FuncManager>();
    managers.SetActive(true);
}

}  // namespace

GameScene BuildGameScene(engine::EngineContext& context, const GameSceneOptions& options) {
    GameScene scene;
    // The event center comes first: the level that the level manager makes in its creation step enables its
    // enemies and wall pieces at once, and they listen to it from then on.
    context.CreateObject("EventCenter").AddComponent<EventCenter>();

    BuildLight(context);
    // The ninja comes inactive: the cameras follow it from here, and it starts once its first level is there.
    GameObject& ninjaObject = BuildNinja(context);
    engine::Transform& ninja = ninjaObject.transform();
    scene.ninjaPlace = ninja;

    GameObject& eye = context.CreateObject("Main Camera");
    eye.SetTag(std::string(engine::Camera::kMainCameraTag));
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.SetFieldOfView(kPlayFieldOfView);
    camera.SetClipPlanes(0.3f, 200.0f);
    camera.SetClearFlags(engine::CameraClearFlags::Gradient);
    camera.SetBackgroundColor(kSkyHorizon);
    camera.SetBackgroundTopColor(kSkyTop);
    camera.SetCullingMask(~(1u << NameCode::LayerUI));
    eye.transform().SetPositionAndRotation(ninja.position() + kPlayOffset, Looking(kPlayOffset, kPlayLookAhead));
    auto& brain = eye.AddComponent<engine::CameraBrain>();
    scene.mainCamera = camera;
    scene.brain = brain;
    engine::VirtualCamera& play = VirtualCamera(context, "CM_Play", ninja, kPlayOffset,
                                                Looking(kPlayOffset, kPlayLookAhead), kPlayFieldOfView, 2);
    engine::VirtualCamera& victory = VirtualCamera(context, "CM_Victory", ninja, kVictoryOffset,
                                                   Looking(kVictoryOffset, kVictoryLookAt), kVictoryFieldOfView, 1);
    scene.playCamera = play;
    scene.victoryCamera = victory;

    // The UI camera sees only the game screen, drawn over the level.
    GameObject& uiEye = context.CreateObject("UICamera");
    uiEye.transform().SetPosition({0.0f, -200.0f, 0.0f});
    auto& uiCamera = uiEye.AddComponent<engine::Camera>();
    uiCamera.SetCullingMask(1u << NameCode::LayerUI);
    uiCamera.SetClearFlags(engine::CameraClearFlags::Depth);
    uiCamera.SetDepth(1.0f);
    uiCamera.SetClipPlanes(0.3f, 50.0f);
    uiEye.AddComponent<UICameraController>();
    scene.uiCamera = uiCamera;
    UIManager& ui = BuildGameScreen(context, uiCamera);
    ui.reStartLevel = [] {
        if (LevelManager* levels = LevelManager::Instance()) levels->ReStartLevel();
    };
    ui.nextLevel = [] {
        if (LevelManager* levels = LevelManager::Instance()) levels->NextLevel();
    };
    scene.uiManager = ui;
    scene.resManager = ui.gameObject().GetComponentInChildren<ResManager>(true);
    scene.money = ui.money;
    scene.progressFill = ui.levelFillImage;
    scene.reStartBtn = ui.reStartBtn;
    scene.nextLevelBtn = ui.nextLevelBtn;

    BuildManagers(context);

    // The path-finding service takes the walkable ground of the level from the colliders on the ground layer.
    context.Service<engine::PathFinder>().UseGeometrySource<engine::ColliderNavGeometry>(1u << NameCode::LayerGround);

    GameObject& gameObject = context.CreateObject("GameManager");
    gameObject.SetActive(false);
    auto& game = gameObject.AddComponent<GameManager>();
    game.cinema_First = play;
    game.cinema_Second = victory;
    game.endRot = Looking(kZoomOffset, kZoomLookAhead);
    game.endView = kZoomFieldOfView;
    game.endOffest = kZoomOffset;
    gameObject.SetActive(true);
    scene.gameManager = game;

    BuildGameGuidance(context, scene);

    GameObject& levelObject = context.CreateObject("LevelManager");
    levelObject.SetActive(false);
    auto& levels = levelObject.AddComponent<LevelManager>();
    levels.levels = options.levels;
    levels.isUsePre = true;
    levels.startLevel = options.startLevel;
    if (engine::Transform* label = GameScreenPart(ui, "LevelPanel/LevelLabel"))
        levels.levelNumText = label->gameObject().GetComponent<engine::Text>();
    scene.levelLabel = levels.levelNumText;
    scene.levelManager = levels;
    levelObject.SetActive(true);

    StartNinja(ninjaObject, levels);
    // The camera starts where the play view of the ninja on its start point is, so that a pan in the first frame
    // (the first-run tutorial's) leaves from there.
    eye.transform().SetPositionAndRotation(ninja.position() + kPlayOffset, Looking(kPlayOffset, kPlayLookAhead));
    scene.player = ninjaObject.GetComponent<PlayerController>();
    if (PlayerController* player = scene.player.Get()) scene.joystick = player->m_JoyStick;
    return scene;
}
