#pragma once

#include <functional>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/engine_context.h"
#include "platform/tween/tween_service.h"
#include "support/test_world.h"

namespace tween_testing {

// Runs test actions at chosen points of the frame: before the Tweens phase (OnFrame) or after it (OnLateFrame).
class FrameHooks : public engine::Behaviour {
public:
    std::function<void()> frame;
    std::function<void()> late;

protected:
    void OnFrame() override {
        if (frame) frame();
    }
    void OnLateFrame() override {
        if (late) late();
    }
};

// A fresh world with fixed frames, an object to tween and hooks into the frame.
struct TweenWorld {
    explicit TweenWorld(double frameSeconds = 1.0 / 60.0) : world(frameSeconds) {
        hooks = &world.Create("Hooks").AddComponent<FrameHooks>();
        world.Step(1);  // the hooks' start phase
    }

    engine::EngineContext& context() { return world.context(); }
    engine::TweenService& tweens() { return context().Service<engine::TweenService>(); }
    engine::Transform& Make(const std::string& name, engine::Vector3 position = {}) {
        engine::Transform& t = world.Create(name).transform();
        t.SetPosition(position);
        return t;
    }
    double now() { return context().time().timeAsDouble(); }
    double realNow() { return context().time().unscaledTimeAsDouble(); }
    void Step(int frames = 1) { world.Step(frames); }
    void StepSeconds(double seconds) { world.StepSeconds(seconds); }

    testing_support::TestWorld world;
    FrameHooks* hooks = nullptr;
};

}  // namespace tween_testing
