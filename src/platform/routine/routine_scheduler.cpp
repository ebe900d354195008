/*
 * Takes coroutine routines from their start to the release of their frames. Start runs one to its
 * first wait, which comes back through SetWait to note the earliest frame and the time or
 * condition; Step then ends tasks whose owner no longer runs and resumes those that are ready.
 * Stopping or ending marks a task finished, and Sweep destroys its frame and keeps the record for
 * reuse. Sweep holds off during a step and passes over a routine that is executing.
 */
#include "platform/routine/routine_scheduler.h"

#include <algorithm>

#include "platform/core/callback_guard.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"

namespace engine {

namespace {

// Tolerance for comparing accumulated frame times with a wait's end.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

RoutineScheduler::RoutineScheduler(EngineContext& context) : context_(context) {
    context_.AddPhaseHandler(FramePhase::Routines, [this] { Step(); });
}

RoutineScheduler::~RoutineScheduler() {
    // Frames may run destructors that call back in; take them out first.
    auto tasks = std::move(tasks_);
    for (auto& t : tasks)
        if (t->root) t->root.destroy();
}

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    if (!routine) return {};
    if (!owner.gameObject().activeInHierarchy()) {
        Debug::LogWarning("a routine cannot start on '" + owner.name() + "': the object is inactive");
        return {};
    }
    std::unique_ptr<RoutineTask> task;
    if (spareTasks_.empty()) {
        task = std::make_unique<RoutineTask>();
    } else {
        task = std::move(spareTasks_.back());
        spareTasks_.pop_back();
    }
    RoutineTask& t = *task;
    t.scheduler = this;
    // Counting from 1 leaves id 0 for the empty handle.
    t.id = ++nextId_;
    t.owner = Handle<Behaviour>(owner);
    t.ownerEpoch = owner.activationEpoch();
    t.root = routine.Release();
    // Set before the first resume: the waits find the scheduler through it, and nested routines
    // copy it from their parent.
    t.root.promise().task = &t;
    t.leaf = t.root;
    // In the list before it runs, so that calls to StopAll or IsRunning from the body find it.
    tasks_.push_back(std::move(task));
    Resume(t);
    return {t.id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (auto& t : tasks_)
        if (t->id == handle.id) t->finished = true;
    Sweep();
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
    for (auto& t : tasks_)
        if (t->owner.id() == owner.id()) t->finished = true;
    Sweep();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (!handle) return false;
    return std::any_of(tasks_.begin(), tasks_.end(),
                       [&](const auto& t) { return t->id == handle.id && !t->finished && OwnerRuns(*t); });
}

std::size_t RoutineScheduler::runningCount() const {
    return static_cast<std::size_t>(
        std::count_if(tasks_.begin(), tasks_.end(), [&](const auto& t) { return !t->finished && OwnerRuns(*t); }));
}

// With 3 routines under way and `more` 5, each list gets room for 8 and at least 5 spare records
// stand ready; the spare list may have to take all 8 once they have ended.
void RoutineScheduler::Reserve(std::size_t more) {
    const std::size_t total = tasks_.size() + more;
    if (tasks_.capacity() < total) tasks_.reserve(total);
    if (swept_.capacity() < total) swept_.reserve(total);
    if (spareTasks_.capacity() < total) spareTasks_.reserve(total);
    while (spareTasks_.size() < more) spareTasks_.push_back(std::make_unique<RoutineTask>());
}

void RoutineScheduler::SetWait(RoutineTask& task, RoutineWait wait, double seconds, std::function<bool()> condition) {
    const Time& time = context_.time();
    task.wait = wait;
    // Even a wait of 0 seconds set in frame 100 ends in frame 101 at the earliest.
    task.notBeforeFrame = time.frameCount() + 1;
    task.condition = std::move(condition);
    if (wait == RoutineWait::ScaledSeconds) task.until = time.timeAsDouble() + seconds;
    if (wait == RoutineWait::UnscaledSeconds) task.until = time.unscaledTimeAsDouble() + seconds;
}

bool RoutineScheduler::OwnerRuns(const RoutineTask& task) const {
    const Behaviour* owner = task.owner.Get();
    return owner && owner->activationEpoch() == task.ownerEpoch && owner->gameObject().activeInHierarchy();
}

bool RoutineScheduler::Ready(RoutineTask& task) {
    const Time& time = context_.time();
    if (time.frameCount() < task.notBeforeFrame) return false;
    switch (task.wait) {
        case RoutineWait::None:
        case RoutineWait::Frame:
            return true;
        case RoutineWait::ScaledSeconds:
            // A wait until 2.0 thus ends in a frame whose summed time is 1.9999995 instead of one
            // frame later.
            return time.timeAsDouble() + kTimeEpsilon >= task.until;
        case RoutineWait::UnscaledSeconds:
            return time.unscaledTimeAsDouble() + kTimeEpsilon >= task.until;
        case RoutineWait::Until: {
            bool done = false;
            if (!GuardedCall(task.owner.Get(), "routine condition",
                             [&] { done = !task.condition || task.condition(); }))
                task.finished = true;
            return done && !task.finished;
        }
    }
    return false;
}

void RoutineScheduler::Resume(RoutineTask& task) {
    // Keeps a Stop called from the body from destroying the frame that is executing.
    task.running = true;
    task.wait = RoutineWait::None;
    task.condition = nullptr;
    task.leaf.resume();
    task.running = false;
    // The root is asked, not the leaf: an error in a nested routine is rethrown in its parent, so
    // only one that escapes the root is reported here.
    if (task.root.done()) {
        if (auto error = task.root.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (...) {
                ReportCallbackFailure(task.owner.Get(), "routine");
            }
        }
        task.finished = true;
    }
}

void RoutineScheduler::Step() {
    ++stepDepth_;
    // Routines started during the walk are appended; they already ran to their first wait.
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        // The record stays put on the heap when a start makes the list grow, so this reference
        // outlasts a reallocation that would break an iterator.
        RoutineTask& t = *tasks_[i];
        if (t.finished || t.running) continue;
        if (!OwnerRuns(t)) {
            t.finished = true;
            continue;
        }
        if (Ready(t)) Resume(t);
    }
    --stepDepth_;
    Sweep();
}

void RoutineScheduler::Sweep() {
    if (stepDepth_ > 0) return;
    // The list's room is taken over; a sweep from inside a frame's destructor below makes a list of its own.
    std::vector<std::unique_ptr<RoutineTask>> ended = std::move(swept_);
    ended.clear();
    for (auto& t : tasks_)
        if (t->finished && !t->running) ended.push_back(std::move(t));
    if (!ended.empty()) {
        // The emptied entries go before any frame is destroyed, since a destructor that calls Stop
        // walks the list and reads each entry.
        tasks_.erase(std::remove(tasks_.begin(), tasks_.end(), nullptr), tasks_.end());
        // Destroying a frame runs its destructors, which may start or stop routines.
        for (auto& t : ended) {
            // A nested routine awaited as a temporary lives in its parent's frame, so destroying
            // the root also releases the chain below it.
            t->root.destroy();
            *t = RoutineTask{};
            spareTasks_.push_back(std::move(t));
        }
        ended.clear();
    }
    if (ended.capacity() > swept_.capacity()) swept_ = std::move(ended);
}

RoutineHandle StartRoutine(Behaviour& owner, Routine routine) {
    return owner.context().Service<RoutineScheduler>().Start(owner, std::move(routine));
}

void StopRoutine(const Component& anyComponent, RoutineHandle handle) {
    anyComponent.context().Service<RoutineScheduler>().Stop(handle);
}

}  // namespace engine
