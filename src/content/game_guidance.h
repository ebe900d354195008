#pragma once

#include "content/game_scene.h"
#include "platform/core/engine_context.h"

// Adds to the game scene what guides the player and watches the play: the camera's pan (MainCameraController on
// the main camera, over the play camera), a spare follow view "CM_Follow" (CameraFollow, priority 0), the guide
// pointer beside the player, the process manager with the first-run tutorial and the play process and the flow
// between them, and the analytics start-up. Everything that follows the player follows `scene.ninjaPlace`, the
// object the scene gives as the player.
void BuildGameGuidance(engine::EngineContext& context, GameScene& scene);
