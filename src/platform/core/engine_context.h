#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/frame_phase.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/template_library.h"
#include "platform/core/time.h"

namespace engine {

struct EngineOptions {
    std::string sceneName = "Main";
    std::uint64_t randomSeed = 1;
    // Physics steps run per frame at most; the rest of a long frame's time is dropped.
    int maxPhysicsStepsPerFrame = 8;
};

// A module's long-lived state inside one context (the routine scheduler, the physics world, ...).
class EngineService {
public:
    virtual ~EngineService() = default;
};

// The whole state of one running world: the scene, time, templates, services and the frame loop.
// Tests make a fresh one per case. Main thread only.
class EngineContext {
public:
    explicit EngineContext(EngineOptions options = {});
    ~EngineContext();
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    Scene& scene() { return scene_; }
    const Scene& scene() const { return scene_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    TemplateLibrary& templates() { return templates_; }
    const EngineOptions& options() const { return options_; }

    // A new active, empty object under `parent` (null: a scene root), local placement at identity.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Builds the named template under `parent` (its values relative to the parent); the creation and
    // enable steps of the whole tree run once it is complete, in hierarchy order.
    // A missing template throws MissingKeyError.
    GameObject& Instantiate(std::string_view templateName, Transform* parent = nullptr);
    GameObject& Instantiate(const TemplateRecipe& recipe, std::string name, Transform* parent = nullptr);

    // Deferred destruction: the object (with its subtree) or component goes at the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Destruction now. Not for an object whose own callback is running.
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);

    // Runs one frame of `realDeltaSeconds` of real time (see FramePhase for the order).
    void Frame(double realDeltaSeconds);

    // Module state, made on first use and destroyed with the context (after the scene).
    template <class T>
    T& Service() {
        const std::size_t id = ServiceId<T>();
        if (id >= services_.size()) services_.resize(id + 1);
        if (!services_[id]) {
            auto service = std::make_unique<T>(*this);
            T& ref = *service;
            services_[id] = std::move(service);
            serviceOrder_.push_back(id);
            return ref;
        }
        return static_cast<T&>(*services_[id]);
    }
    template <class T>
    T* FindService() const {
        const std::size_t id = ServiceId<T>();
        return id < services_.size() ? static_cast<T*>(services_[id].get()) : nullptr;
    }

    // Registers module work at a point of the frame; handlers of one phase run in registration order.
    void AddPhaseHandler(FramePhase phase, std::function<void()> handler);

    // Number of behaviours that receive the per-frame hooks (for tests and benchmarks).
    std::size_t frameWalkSize() const { return frameWalk_.items.size() - frameWalk_.holes; }

private:
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;

    struct FrameWalk {
        std::vector<Handle<Behaviour>> items;
        std::size_t holes = 0;
        bool walking = false;
    };

    template <class T>
    static std::size_t ServiceId() {
        static const std::size_t id = nextServiceId_++;
        return id;
    }
    static inline std::size_t nextServiceId_ = 0;

    // Lifecycle (lifecycle.cpp).
    void RefreshActive(GameObject& object);
    void CollectActivity(GameObject& object, bool parentActive, std::vector<Handle<Behaviour>>& touched);
    void Reconcile(Behaviour& behaviour);
    void AddToFrameWalk(Behaviour& behaviour);
    void RemoveFromFrameWalk(Behaviour& behaviour);
    void CompactFrameWalk();
    template <class Hook>
    void WalkFrameHooks(Hook hook, const char* name);
    void RunStartPhase();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void RunDeferredDestruction();
    void AttachObject(std::unique_ptr<GameObject> object, Transform* parent, bool worldPositionStays);
    std::unique_ptr<GameObject> DetachObject(GameObject& object);
    void RunPhase(FramePhase phase);

    // Reusable lists for the lifecycle walks, one per nesting level, so that activation allocates nothing once
    // warm. A lease returns its list (cleared) when it ends.
    class ScratchLease {
    public:
        explicit ScratchLease(EngineContext& context);
        ~ScratchLease();
        ScratchLease(const ScratchLease&) = delete;
        ScratchLease& operator=(const ScratchLease&) = delete;
        std::vector<Handle<Behaviour>>& list() { return list_; }

    private:
        EngineContext& context_;
        std::vector<Handle<Behaviour>>& list_;
    };
    std::deque<std::vector<Handle<Behaviour>>> scratch_;
    std::size_t scratchDepth_ = 0;

    EngineOptions options_;
    Time time_;
    Random random_;
    TemplateLibrary templates_;
    Scene scene_;
    std::vector<std::unique_ptr<EngineService>> services_;
    std::vector<std::size_t> serviceOrder_;
    // Deques: a handler may register another one while its phase runs.
    std::array<std::deque<std::function<void()>>, static_cast<std::size_t>(FramePhase::Count)> phases_;
    FrameWalk frameWalk_;
    std::vector<Handle<Behaviour>> startQueue_;
    std::vector<ObjectId> destroyQueue_;
    double physicsAccumulator_ = 0.0;
    bool shuttingDown_ = false;
    bool inFrame_ = false;
    std::vector<Handle<Behaviour>> startScratch_;
    std::vector<ObjectId> destroyScratch_;
};

// Shorthands that reach the object's own context.
inline void Destroy(GameObject& object) { object.context().Destroy(object); }
inline void Destroy(Component& component) { component.context().Destroy(component); }

}  // namespace engine
