#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/engine_context.h"
#include "support/recording_behaviour.h"
#include "support/test_world.h"

using engine::FramePhase;
using testing::ElementsAre;
using testing_support::CallLog;
using testing_support::MakeCallLog;
using testing_support::TestWorld;

namespace {

// Writes "<tag>.<hook>" for every hook of a behaviour, the per-frame ones included, and keeps the scaled delta
// time the physics step and frame hooks saw. The actions run once, in the next such hook.
class HookRecorder : public engine::Behaviour {
public:
    HookRecorder(CallLog log, std::string tag, bool frameHooks = true)
        : Behaviour(frameHooks), log_(std::move(log)), tag_(std::move(tag)) {}

    std::function<void(HookRecorder&)> nextPhysicsStep, nextLateFrame;
    std::vector<float> physicsDeltas, frameDeltas;

protected:
    void OnCreate() override { Record("OnCreate"); }
    void OnEnable() override { Record("OnEnable"); }
    void OnStart() override { Record("OnStart"); }
    void OnPhysicsStep() override {
        Record("OnPhysicsStep");
        physicsDeltas.push_back(context().time().deltaTime());
        RunOnce(nextPhysicsStep);
    }
    void OnFrame() override {
        Record("OnFrame");
        frameDeltas.push_back(context().time().deltaTime());
    }
    void OnLateFrame() override {
        Record("OnLateFrame");
        RunOnce(nextLateFrame);
    }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    void Record(const char* hook) { log_->push_back(tag_ + "." + hook); }
    void RunOnce(std::function<void(HookRecorder&)>& action) {
        if (auto taken = std::exchange(action, nullptr)) taken(*this);
    }

    CallLog log_;
    std::string tag_;
};

// A world of 0.04 s frames (two physics steps each) with a recording handler on every phase.
class FrameOrder : public testing::Test {
protected:
    FrameOrder() {
        const std::pair<FramePhase, const char*> phases[] = {
            {FramePhase::Input, "Input"},           {FramePhase::Ui, "Ui"},
            {FramePhase::Simulation, "Simulation"}, {FramePhase::Navigation, "Navigation"},
            {FramePhase::Routines, "Routines"},     {FramePhase::Tweens, "Tweens"},
            {FramePhase::Animators, "Animators"},   {FramePhase::Cameras, "Cameras"},
            {FramePhase::Layout, "Layout"},         {FramePhase::Render, "Render"},
            {FramePhase::EndOfFrame, "EndOfFrame"},
        };
        static_assert(std::size(phases) == static_cast<std::size_t>(FramePhase::Count), "one handler per phase");
        for (const auto& [phase, name] : phases)
            world.context().AddPhaseHandler(phase, [log = log, name = std::string(name)] { log->push_back(name); });
        // The time of the frame is set before any of its work: the input phase already reads it.
        world.context().AddPhaseHandler(FramePhase::Input,
                                        [this] { inputTimes.push_back(world.context().time().time()); });
    }

    TestWorld world{0.04};
    CallLog log = MakeCallLog();
    std::vector<float> inputTimes;
};

}  // namespace

TEST_F(FrameOrder, OneFrameRunsEveryHookAndPhaseInTheDocumentedOrder) {
    auto& rec = world.Create("Rec").AddComponent<HookRecorder>(log, "rec");
    world.Create("Doomed").AddComponent<HookRecorder>(log, "doomed", false);
    EXPECT_THAT(*log, ElementsAre("rec.OnCreate", "rec.OnEnable", "doomed.OnCreate", "doomed.OnEnable"));

    // The first frame: a behaviour that has not started yet gets no physics step; the simulation still runs.
    log->clear();
    world.Step();
    EXPECT_THAT(*log, ElementsAre("Input", "Ui", "Simulation", "Simulation", "rec.OnStart", "rec.OnFrame", "Navigation",
                                  "Routines", "Tweens", "Animators", "rec.OnLateFrame", "Cameras", "Layout", "Render",
                                  "EndOfFrame"));

    // The second frame: a behaviour made in a physics step starts in that frame's start phase and joins the
    // walks from the next walk on; an object destroyed in the late frame goes after the render.
    rec.nextPhysicsStep = [&](HookRecorder&) { world.Create("Late").AddComponent<HookRecorder>(log, "late"); };
    rec.nextLateFrame = [&](HookRecorder& self) { self.context().Destroy(*world.context().scene().Find("Doomed")); };
    log->clear();
    world.Step();
    EXPECT_THAT(*log, ElementsAre("Input", "Ui",                                          //
                                  "rec.OnPhysicsStep", "late.OnCreate", "late.OnEnable",  //
                                  "Simulation",                                           //
                                  "rec.OnPhysicsStep", "Simulation",                      //
                                  "late.OnStart",                                         //
                                  "rec.OnFrame", "late.OnFrame",                          //
                                  "Navigation", "Routines", "Tweens", "Animators",        //
                                  "rec.OnLateFrame", "late.OnLateFrame",                  //
                                  "Cameras", "Layout", "Render",                          //
                                  "doomed.OnDisable", "doomed.OnDestroy",                 //
                                  "EndOfFrame"));

    EXPECT_THAT(rec.physicsDeltas, ElementsAre(0.02f, 0.02f)) << "a physics step reads the fixed step";
    EXPECT_THAT(rec.frameDeltas, ElementsAre(0.04f, 0.04f)) << "the frame hooks read the scaled frame time";
    EXPECT_THAT(inputTimes, ElementsAre(0.04f, 0.08f));
}
