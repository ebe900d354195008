/*
 * Lets a test check the order of lifecycle calls, across several behaviours when they share one
 * log. Each hook writes its entry before its action runs, so calls that the action sets off appear
 * after it.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"

namespace testing_support {

using CallLog = std::shared_ptr<std::vector<std::string>>;

inline CallLog MakeCallLog() { return std::make_shared<std::vector<std::string>>(); }

// Writes "<tag>.<hook>" into a shared log for every lifecycle call; optional actions run inside hooks.
class RecordingBehaviour : public engine::Behaviour {
public:
    RecordingBehaviour(CallLog log, std::string tag) : log_(std::move(log)), tag_(std::move(tag)) {}

    std::function<void(RecordingBehaviour&)> onCreate, onEnable, onStart, onFrame, onDisable;
    int frames = 0;

protected:
    void OnCreate() override { Record("OnCreate", onCreate); }
    void OnEnable() override { Record("OnEnable", onEnable); }
    void OnStart() override { Record("OnStart", onStart); }
    void OnFrame() override {
        // Counted before the action, which therefore sees 1 on the first frame.
        ++frames;
        Record("OnFrame", onFrame);
    }
    void OnDisable() override { Record("OnDisable", onDisable); }
    // Only logged: this hook has no action to run.
    void OnDestroy() override { log_->push_back(tag_ + ".OnDestroy"); }

private:
    void Record(const char* hook, const std::function<void(RecordingBehaviour&)>& action) {
        log_->push_back(tag_ + "." + hook);
        if (action) action(*this);
    }

    // Shared ownership keeps the entries readable after the behaviour is destroyed, its last one
    // included.
    CallLog log_;
    std::string tag_;
};

}  // namespace testing_support
