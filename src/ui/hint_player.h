#pragma once

#include "platform/core/handle.h"
#include "platform/core/transform.h"

// The player that the hints placed by level files measure against (tips grow as it nears, marks wait for it):
// the game scene sets it to the object it gives as the player. It reads empty once that object is gone.
struct HintPlayer {
    static inline engine::Handle<engine::Transform> transform;
};
