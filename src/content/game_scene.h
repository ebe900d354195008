#pragma once

#include <string>
#include <vector>

#include "level/game_manager.h"
#include "level/level_manager.h"
#include "level/res_manager.h"
#include "platform/core/engine_context.h"
#include "platform/core/handle.h"
#include "platform/joystick/joystick.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vcam/camera_brain.h"
#include "platform/vcam/virtual_camera.h"
#include "player/player_controller.h"
#include "ui/ui_manager.h"

// What the game scene plays.
struct GameSceneOptions {
    // The level templates in play order, already in the context's template library (RegisterLevelTemplates).
    std::vector<std::string> levels;
    // Above 0: the run starts at this level instead of the stored one, and the store is only written when a level
    // is won and advanced.
    int startLevel = 0;
};

// The pieces of the game scene that the program, a test or a later part of the game reaches for.
struct GameScene {
    engine::Handle<LevelManager> levelManager;
    engine::Handle<GameManager> gameManager;
    engine::Handle<UIManager> uiManager;
    engine::Handle<ResManager> resManager;
    engine::Handle<engine::Camera> mainCamera;
    engine::Handle<engine::CameraBrain> brain;
    engine::Handle<engine::VirtualCamera> playCamera;     // the game manager's first virtual camera
    engine::Handle<engine::VirtualCamera> victoryCamera;  // its second
    engine::Handle<engine::Camera> uiCamera;
    engine::Handle<engine::Text> levelLabel;
    engine::Handle<engine::Text> money;
    engine::Handle<engine::Image> progressFill;
    engine::Handle<engine::Button> reStartBtn;
    engine::Handle<engine::Button> nextLevelBtn;
    // The ninja, which the play and victory cameras follow, and the on-screen joystick that drives it.
    engine::Handle<engine::Transform> ninja;
    engine::Handle<PlayerController> player;
    engine::Handle<engine::Joystick> joystick;
};

// Builds the single scene of the game in code, the same for the window and for headless runs: the event center
// first (the level made in the level manager's creation step enables enemies that listen to it), the cameras,
// the game screen with its UI manager and panels, the managers with the pools, the game manager, the path-finding
// service and, last, the level manager, which plays its first level at once. RegisterGameTemplates must have run
// on the context.
GameScene BuildGameScene(engine::EngineContext& context, const GameSceneOptions& options);
