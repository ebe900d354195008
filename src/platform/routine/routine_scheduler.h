#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/engine_context.h"
#include "platform/core/handle.h"
#include "platform/routine/routine.h"

namespace engine {

// Names one started routine; empty when the start was refused.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

enum class RoutineWait { None, Frame, ScaledSeconds, UnscaledSeconds, Until };

// The scheduler's record of one running routine (internal to the routine module).
struct RoutineTask {
    class RoutineScheduler* scheduler = nullptr;
    std::uint64_t id = 0;
    Handle<Behaviour> owner;
    std::uint32_t ownerEpoch = 0;
    Routine::CoHandle root;
    Routine::CoHandle leaf;  // the innermost routine, the one to resume
    RoutineWait wait = RoutineWait::None;
    double until = 0.0;
    std::int64_t notBeforeFrame = 0;
    std::function<bool()> condition;
    bool running = false;
    bool finished = false;
};

// Runs the timed routines of one engine context in the Routines phase of each frame.
// A routine stops when its owner behaviour's object leaves the active hierarchy or is destroyed,
// and never resumes on a dead owner.
class RoutineScheduler final : public EngineService {
public:
    explicit RoutineScheduler(EngineContext& context);
    ~RoutineScheduler() override;

    // Starts `routine` on `owner`, running it at once up to its first wait. Refused (with a log line)
    // when the owner's object is inactive.
    RoutineHandle Start(Behaviour& owner, Routine routine);
    // Stops a routine; one that is running stops at its next wait. Unknown or ended handles are ignored.
    void Stop(RoutineHandle handle);
    void StopAll(const Behaviour& owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t runningCount() const;
    // Records and list room for `more` routines beyond those under way, so that starting them allocates
    // nothing (their frames come from RoutineFrameStore). Never shrinks.
    void Reserve(std::size_t more);

    // Used by the waits of routine.h.
    void SetWait(RoutineTask& task, RoutineWait wait, double seconds, std::function<bool()> condition = {});

private:
    void Step();
    void Resume(RoutineTask& task);
    bool OwnerRuns(const RoutineTask& task) const;
    bool Ready(RoutineTask& task);
    void Sweep();

    EngineContext& context_;
    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    // Records of ended routines, for the next ones to start; and the room of the last sweep's list.
    std::vector<std::unique_ptr<RoutineTask>> spareTasks_;
    std::vector<std::unique_ptr<RoutineTask>> swept_;
    std::uint64_t nextId_ = 0;
    int stepDepth_ = 0;
};

// Starts a routine on a behaviour through its context's scheduler.
RoutineHandle StartRoutine(Behaviour& owner, Routine routine);
// Stops a routine of the context that `anyComponent` lives in.
void StopRoutine(const Component& anyComponent, RoutineHandle handle);

}  // namespace engine
