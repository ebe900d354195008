#pragma once

#include <string_view>

#include "platform/core/engine_context.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "ui/ui_manager.h"

// Builds the game screen: a canvas seen by `uiCamera`, scaled with the screen's width, carrying the UI manager
// with every widget it keeps set. Inside the safe part of the screen ("SafeArea"): the settings button
// ("SettingBtn", its switches "S-On-OFF" and "V-On-OFF" closed) top left, the level label and progress bar
// ("LevelPanel") top centre, the money panel (ResManager, "MoneyPanel") top right; the drag hint ("FingerTips")
// and the tap hint ("TapToStart", hidden) over the middle; the restart and next-level panels (hidden) centred.
// The UI manager's creation step runs when this returns.
UIManager& BuildGameScreen(engine::EngineContext& context, engine::Camera& uiCamera);

// A widget of the game screen by its path below the safe area ("LevelPanel/LevelLabel"), or null.
engine::Transform* GameScreenPart(UIManager& ui, std::string_view path);
