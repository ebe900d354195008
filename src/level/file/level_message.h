#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/transform.h"

// On the root of every level instance: where the player starts the level and where it walks to on victory.
// The level builder sets both from the level file.
class LevelMessage final : public engine::Behaviour {
public:
    LevelMessage() : Behaviour(false) {}

    engine::Handle<engine::Transform> playerStartPos;
    engine::Handle<engine::Transform> playerEndPos;
};
