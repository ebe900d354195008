#pragma once

#include <any>
#include <string_view>

#include "level/process/base_process.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"

// The first level's guided run, on a first run of the game. On entry it takes the level's arrow marks as its
// hint objects (each shown until the player reaches it, through its once-flag), pans the camera to the level's
// first enemy (found by the tag "Enemy"; a level without enemies gets no pan) and points the guide at that enemy
// or, with none, at the finish line. While it is the current process, the first throw (a press that is not on a
// button, then its release) brings up the tap hint.
class FirstRunTutorial : public BaseProcess {
public:
    static constexpr std::string_view kClassName = "FirstRunTutorial";
    std::string_view ClassName() const override { return kClassName; }

    engine::Handle<engine::GameObject> tapHint;  // set in the scene

    // `parameter`: the level instance (engine::Handle<engine::GameObject>); without one, the level manager's
    // current level.
    void EnterProcess(const std::any& parameter) override;
    void OnUpdate(float value) override;

    // The first active object tagged `tag` below `root`, in hierarchy order, or null.
    static engine::GameObject* FirstTagged(engine::GameObject& root, std::string_view tag);

private:
    bool pressed_ = false;   // a press seen since entry
    bool tapShown_ = false;  // the tap hint came up
};
