#pragma once

#include "platform/core/behaviour.h"

// Developer tool, in the scene only when the game runs with --dev: switches the debug log, and wipes the settings
// store when the D key is pressed.
class DebugManager : public engine::Behaviour {
public:
    // Set in the scene; applied at start.
    bool logEnabled = true;

    // Deletes every key of the settings store, with the log line "DeleteAll:" and 36 hyphens. Values the game has
    // already read stay as they are in memory; the defaults take effect at the next launch.
    void DeleteAll();

protected:
    void OnStart() override;
    void OnFrame() override;
};
