/*
 * Builds, runs and tears down one world. New objects are built detached, attached under a parent
 * or as scene roots, and then refreshed so that their lifecycle steps run on a finished tree.
 * Destroy only queues ids, which are worked off near the end of Frame, while DestroyImmediate acts
 * at once. Frame sets the clock first, then runs phases and behaviour hooks in a fixed order;
 * phase handlers run under GuardedCall, so a throwing one does not stop those after it.
 */
#include "platform/core/engine_context.h"

#include <algorithm>

#include "platform/core/callback_guard.h"
#include "platform/core/context_resets.h"
#include "platform/core/debug.h"
#include "platform/core/errors.h"

namespace engine {

// Members initialise in declaration order, options_ before random_, so the seed is read from
// options_ after the move.
EngineContext::EngineContext(EngineOptions options) : options_(std::move(options)), random_(options_.randomSeed) {
    scene_.SetName(options_.sceneName);
    ContextResets::RunAll();
}

EngineContext::~EngineContext() {
    shuttingDown_ = true;
    // The scene goes first, with its disable and destroy steps, while every service still exists.
    while (!scene_.roots_.empty()) {
        GameObject& root = *scene_.roots_.back();
        if (root.destroying_) {
            scene_.roots_.pop_back();
            continue;
        }
        DestroyNow(root);
    }
    // Newest first: a service that asks for another in its constructor is listed after it, so it
    // is destroyed before the one it uses.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_[*it].reset();
}

GameObject& EngineContext::CreateObject(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> object(new GameObject(*this, std::move(name)));
    GameObject& ref = *object;
    AttachObject(std::move(object), parent, false);
    RefreshActive(ref);
    return ref;
}

GameObject& EngineContext::Instantiate(std::string_view templateName, Transform* parent) {
    const TemplateRecipe* recipe = templates_.Find(templateName);
    if (!recipe) throw MissingKeyError("no template named '" + std::string(templateName) + "'");
    // Copy: the recipe may register templates while it runs.
    const TemplateRecipe copy = *recipe;
    return Instantiate(copy, std::string(templateName), parent);
}

GameObject& EngineContext::Instantiate(const TemplateRecipe& recipe, std::string name, Transform* parent) {
    // The tree is built detached, so no creation step runs before it is complete.
    std::unique_ptr<GameObject> root(new GameObject(*this, std::move(name)));
    // If the recipe throws, the unique_ptr frees the half-built tree before AttachObject has put
    // it in the scene.
    recipe(*root);
    GameObject& ref = *root;
    AttachObject(std::move(root), parent, false);
    RefreshActive(ref);
    return ref;
}

void EngineContext::Destroy(GameObject& object) {
    if (object.destroyQueued_ || object.destroying_) return;
    object.destroyQueued_ = true;
    // An id is kept, not a pointer, since the object may be gone before the queue is worked
    // through.
    destroyQueue_.push_back(object.id());
}

void EngineContext::Destroy(Component& component) {
    if (&component == &component.gameObject().transform()) {
        Debug::LogError("the transform of '" + component.name() + "' cannot be destroyed; destroy the object");
        return;
    }
    if (component.destroying_ || component.destroyQueued_) return;
    component.destroyQueued_ = true;
    destroyQueue_.push_back(component.id());
}

void EngineContext::DestroyImmediate(GameObject& object) { DestroyNow(object); }

void EngineContext::DestroyImmediate(Component& component) {
    if (&component == &component.gameObject().transform()) {
        Debug::LogError("the transform of '" + component.name() + "' cannot be destroyed; destroy the object");
        return;
    }
    DestroyComponentNow(component);
}

void EngineContext::AddPhaseHandler(FramePhase phase, std::function<void()> handler) {
    phases_[static_cast<std::size_t>(phase)].push_back(std::move(handler));
}

void EngineContext::RunPhase(FramePhase phase) {
    auto& handlers = phases_[static_cast<std::size_t>(phase)];
    // Index walk: a handler may register another one.
    for (std::size_t i = 0; i < handlers.size(); ++i) GuardedCall(nullptr, "frame phase", handlers[i]);
}

void EngineContext::Frame(double realDeltaSeconds) {
    if (inFrame_) {
        Debug::LogError("EngineContext::Frame called from inside a frame; ignored");
        return;
    }
    inFrame_ = true;
    const double unscaled = std::max(0.0, realDeltaSeconds);
    // The cap applies before the time scale: with a maximum of 0.1 and a scale of 0.5, a 0.4
    // second frame gives 0.05 scaled, while the unscaled values keep 0.4.
    const float scaled =
        static_cast<float>(std::min(unscaled, static_cast<double>(time_.maximumDeltaTime_))) * time_.timeScale_;
    time_.unscaledDeltaTime_ = static_cast<float>(unscaled);
    time_.deltaTime_ = scaled;
    time_.time_ += scaled;
    time_.unscaledTime_ += unscaled;
    time_.realtime_ += unscaled;
    ++time_.frameCount_;

    RunPhase(FramePhase::Input);
    RunPhase(FramePhase::Ui);

    physicsAccumulator_ += scaled;
    const double step = time_.fixedDeltaTime_;
    int steps = 0;
    // The tolerance lets a step run when rounding leaves the sum just short; the tiny negative
    // rest is set to zero after the loop. With a step of 0.02 and 0.05 accumulated, two steps run
    // and 0.01 carries over to the next frame.
    while (physicsAccumulator_ + 1e-7 >= step) {
        if (steps == options_.maxPhysicsStepsPerFrame) {
            physicsAccumulator_ = 0.0;  // a long frame does not spiral into ever more steps
            break;
        }
        physicsAccumulator_ -= step;
        ++steps;
        time_.inFixedStep_ = true;
        // Hooks and Simulation handlers see the fixed step as deltaTime; the frame's own value
        // returns after each step.
        time_.deltaTime_ = time_.fixedDeltaTime_;
        WalkFrameHooks(&Behaviour::OnPhysicsStep, "OnPhysicsStep");
        RunPhase(FramePhase::Simulation);
        time_.inFixedStep_ = false;
        time_.deltaTime_ = scaled;
    }
    if (physicsAccumulator_ < 0.0) physicsAccumulator_ = 0.0;

    RunStartPhase();
    WalkFrameHooks(&Behaviour::OnFrame, "OnFrame");
    RunPhase(FramePhase::Navigation);
    RunPhase(FramePhase::Routines);
    RunPhase(FramePhase::Tweens);
    RunPhase(FramePhase::Animators);
    WalkFrameHooks(&Behaviour::OnLateFrame, "OnLateFrame");
    RunPhase(FramePhase::Cameras);
    RunPhase(FramePhase::Layout);
    RunPhase(FramePhase::Render);
    // Queued objects last through Render, and EndOfFrame handlers run after this step.
    RunDeferredDestruction();
    RunPhase(FramePhase::EndOfFrame);
    inFrame_ = false;
}

}  // namespace engine
