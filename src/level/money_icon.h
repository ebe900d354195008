#pragma once

#include "platform/core/game_object.h"
#include "platform/math/vector2.h"

// A money icon from the pool "UIMoney", moved under the UI manager's object (keeping its world placement), put
// on the UI layer and placed at `uiPosition` (anchored, z 0). Throws MissingKeyError without the pool.
engine::GameObject& ReleaseMoneyIcon(const engine::Vector2& uiPosition);
