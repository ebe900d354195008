#pragma once

#include <string_view>

#include "framework/base_behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"

// Chooses the current process: at the start of each level, the first-run tutorial for level 1 until it has
// been completed once (stored under the scene key "FirstRunTutorialDone"), the play process otherwise; when
// the finish line admits the player during the tutorial, the tutorial is done and play begins.
class ProcessFlow : public BaseBehaviour {
public:
    static constexpr std::string_view kDoneKey = "FirstRunTutorialDone";

    void OnArriveFinishLine();

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::GameObject> level_;  // the level instance last seen starting
    bool listening_ = false;
};
