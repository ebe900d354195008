#pragma once

#include <functional>
#include <string>

#include "platform/core/engine_context.h"

namespace testing_support {

// A fresh engine context stepped with a fixed frame time (1/60 s unless told).
class TestWorld {
public:
    explicit TestWorld(double frameSeconds = 1.0 / 60.0, engine::EngineOptions options = {});

    engine::EngineContext& context() { return context_; }
    engine::GameObject& Create(std::string name, engine::Transform* parent = nullptr) {
        return context_.CreateObject(std::move(name), parent);
    }
    engine::GameObject& Create(std::string name, engine::GameObject& parent) {
        return context_.CreateObject(std::move(name), &parent.transform());
    }

    void Step(int frames = 1);
    // Steps whole frames until at least `seconds` of real time have passed.
    void StepSeconds(double seconds);
    // Steps until `condition` holds; false if it did not within `maxSeconds`.
    bool StepUntil(const std::function<bool()>& condition, double maxSeconds);

    double frameSeconds() const { return frameSeconds_; }

private:
    double frameSeconds_;
    engine::EngineContext context_;
};

}  // namespace testing_support
