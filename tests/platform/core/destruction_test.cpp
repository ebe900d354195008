/*
 * Pins down what happens when objects and components are destroyed: when it takes effect, which
 * callbacks run and what handles report afterwards. Destroy only marks its target, and the
 * teardown comes at the end of the next Step, while DestroyImmediate acts within the call.
 * Recording behaviours write their hooks to a shared log, and the tests compare that log with the
 * state of the handles. Several tests act from inside a teardown callback, where the hierarchy is
 * in the middle of a change.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/debug.h"
#include "platform/core/handle.h"
#include "support/recording_behaviour.h"
#include "support/test_world.h"

using engine::GameObject;
using engine::Handle;
using testing::ElementsAre;
using testing_support::MakeCallLog;
using testing_support::RecordingBehaviour;
using testing_support::TestWorld;

TEST(Destruction, IsDeferredToTheEndOfTheFrameAndEmptiesHandles) {
    TestWorld world;
    auto log = MakeCallLog();
    GameObject& parent = world.Create("Parent");
    GameObject& child = world.Create("Child", parent);
    auto& rec = child.AddComponent<RecordingBehaviour>(log, "c");
    Handle<GameObject> parentHandle(parent);
    Handle<GameObject> childHandle(child);
    Handle<RecordingBehaviour> recHandle(rec);
    Handle<engine::Transform> transformHandle(child.transform());
    // This step uses up the start phase, so after the clear the log holds only what the
    // destruction frame adds.
    world.Step();
    log->clear();

    world.context().Destroy(parent);
    EXPECT_TRUE(parentHandle) << "still there until the frame ends";
    EXPECT_TRUE(parent.destroying());
    world.Step();
    // The behaviour sits on the child, yet destroying the parent runs its teardown hooks; it also
    // still gets its frame hook, since the teardown waits for the end of the frame.
    EXPECT_THAT(*log, ElementsAre("c.OnFrame", "c.OnDisable", "c.OnDestroy"));
    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(recHandle);
    EXPECT_FALSE(transformHandle);
    EXPECT_EQ(world.context().scene().rootCount(), 0);

    log->clear();
    world.Step(3);
    EXPECT_TRUE(log->empty()) << "no callbacks after destruction";
}

TEST(Destruction, ReusedSlotsDoNotReviveOldHandles) {
    TestWorld world;
    Handle<GameObject> old(world.Create("Old"));
    // Destroyed at once, with no Step between, so the slot is free for the next object. The old
    // handle must stay empty even if that object takes the same slot.
    world.context().DestroyImmediate(*old.Get());
    Handle<GameObject> fresh(world.Create("Fresh"));
    EXPECT_FALSE(old);
    EXPECT_EQ(old.Get(), nullptr);
    EXPECT_EQ(fresh->name(), "Fresh");
    EXPECT_FALSE(old == fresh);
}

TEST(Destruction, HandlesOutliveTheirContext) {
    // Declared outside the block so that it is still there to be tested once the world and its
    // context are gone.
    Handle<GameObject> survivor;
    {
        TestWorld world;
        survivor = Handle<GameObject>(world.Create("Object"));
        EXPECT_TRUE(survivor);
    }
    EXPECT_FALSE(survivor);
}

TEST(Destruction, OfAComponentLeavesItsObject) {
    TestWorld world;
    auto log = MakeCallLog();
    GameObject& object = world.Create("Object");
    auto& rec = object.AddComponent<RecordingBehaviour>(log, "r");
    Handle<RecordingBehaviour> handle(rec);
    world.context().Destroy(rec);
    world.Step();
    EXPECT_FALSE(handle);
    EXPECT_EQ(object.GetComponent<RecordingBehaviour>(), nullptr);
    // Destroy was called before the first step, yet the behaviour still starts and gets one frame
    // before it is removed.
    EXPECT_THAT(*log, ElementsAre("r.OnCreate", "r.OnEnable", "r.OnStart", "r.OnFrame", "r.OnDisable", "r.OnDestroy"));
}

TEST(Destruction, CallbacksDuringTeardownMayDestroyAndCreate) {
    auto log = MakeCallLog();
    Handle<GameObject> other;
    {
        TestWorld world;
        GameObject& a = world.Create("A");
        other = Handle<GameObject>(world.Create("B"));
        auto& rec = a.AddComponent<RecordingBehaviour>(log, "a");
        // Runs in the middle of the teardown of A: it destroys an unrelated root object at once
        // and adds a new one, so the walk over the dying objects has to cope with both changes.
        rec.onDisable = [&](RecordingBehaviour& self) {
            if (GameObject* b = other.Get()) self.context().DestroyImmediate(*b);
            self.context().CreateObject("LateComer");
        };
        world.Create("C", a).AddComponent<RecordingBehaviour>(log, "c");
        world.Step();
        world.context().Destroy(a);
        world.Step();
        EXPECT_FALSE(other);
        EXPECT_NE(world.context().scene().Find("LateComer"), nullptr);
    }
    // Counted after the world has ended, so a second destroy call during the context's own
    // teardown would show up too.
    EXPECT_EQ(std::count(log->begin(), log->end(), "c.OnDestroy"), 1);
}

TEST(Destruction, AnObjectDestroyedTwiceInAFrameGoesOnce) {
    TestWorld world;
    auto log = MakeCallLog();
    GameObject& object = world.Create("Object");
    object.AddComponent<RecordingBehaviour>(log, "r");
    world.context().Destroy(object);
    // The second request arrives while the first is still pending and must not lead to a second
    // teardown.
    world.context().Destroy(object);
    world.Step();
    EXPECT_EQ(std::count(log->begin(), log->end(), "r.OnDestroy"), 1);
}

TEST(Destruction, NothingLeavesOrJoinsASubtreeWhileItIsBeingDestroyed) {
    TestWorld world;
    engine::LogCapture capture;
    auto log = MakeCallLog();
    GameObject& doomed = world.Create("Doomed");
    GameObject& keep = world.Create("Keep");
    Handle<GameObject> child(world.Create("Child", doomed));
    Handle<GameObject> outsider(world.Create("Outsider"));
    child->AddComponent<RecordingBehaviour>(log, "c");
    outsider->AddComponent<RecordingBehaviour>(log, "o");
    auto& rec = doomed.AddComponent<RecordingBehaviour>(log, "d");
    // Tries both forbidden moves while the subtree is being torn down: the child out to a live
    // parent, and a live root object in under the dying one.
    rec.onDisable = [&](RecordingBehaviour& self) {
        child->transform().SetParent(&keep.transform());
        outsider->transform().SetParent(&self.transform());
    };
    world.Step();
    log->clear();
    world.context().Destroy(doomed);
    world.Step();

    EXPECT_FALSE(child) << "a child cannot escape with its destroy steps already run";
    ASSERT_TRUE(outsider) << "a live object cannot be freed with a dying parent without its destroy steps";
    EXPECT_TRUE(outsider->activeInHierarchy());
    EXPECT_EQ(keep.transform().childCount(), 0);
    EXPECT_EQ(std::count(log->begin(), log->end(), "c.OnDestroy"), 1);
    EXPECT_EQ(std::count(log->begin(), log->end(), "o.OnDisable"), 0);
    // One error for each of the two refused moves.
    EXPECT_EQ(capture.Lines(engine::LogLevel::Error).size(), 2u);
}

TEST(Destruction, AChildMovedOutBeforeTheFrameEndsSurvivesItsParent) {
    TestWorld world;
    GameObject& doomed = world.Create("Doomed");
    Handle<GameObject> child(world.Create("Child", doomed));
    world.context().Destroy(doomed);
    // Destroy has only marked the parent so far, so the child can still leave. What goes down with
    // the parent is settled at the end of the frame, not at the call.
    child->transform().SetParent(nullptr);
    world.Step();
    ASSERT_TRUE(child);
    EXPECT_TRUE(child->activeInHierarchy());
}
