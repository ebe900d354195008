#pragma once

#include "platform/core/engine_context.h"
#include "pool/pool.h"

// The off-screen arrow ("Arrow"): a bold orange arrow with a dark outline pointing down its own -y axis, with its
// UIArrow, on the game screen's canvas; anchors and pivot at the centre.
void RegisterArrowTemplate(engine::EngineContext& context);

// Its pool, on the screen canvas: enough arrows for the enemies a level leaves behind at once.
Pool ArrowPool();
