#pragma once

#include "platform/core/engine_context.h"
#include "platform/render/camera.h"
#include "ui/ui_manager.h"

// Builds the game screen: a canvas seen by `uiCamera`, carrying the UI manager with every widget it keeps set,
// the money panel (ResManager) top right, the level label and progress bar top centre, and the restart and
// next-level panels (hidden) in the middle. The UI manager's creation step runs when this returns.
UIManager& BuildGameScreen(engine::EngineContext& context, engine::Camera& uiCamera);
