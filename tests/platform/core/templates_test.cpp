/*
 * Registers templates as named functions that fill in a root object, then instantiates them and
 * checks what gets built and when. Recording behaviours append their callbacks to one shared log,
 * so the order of creation is compared as a list of strings. The template lambdas capture that log
 * by reference, so it must live for as long as a template may be instantiated. The
 * missing-template path is checked both as a thrown error and as a captured log line.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/debug.h"
#include "platform/core/errors.h"
#include "support/recording_behaviour.h"
#include "support/test_world.h"

using engine::GameObject;
using testing::ElementsAre;
using testing_support::MakeCallLog;
using testing_support::RecordingBehaviour;
using testing_support::TestWorld;

TEST(Templates, InstantiationBuildsTheWholeTreeBeforeAnyCreationStep) {
    TestWorld world;
    auto log = MakeCallLog();
    int childrenSeenAtCreation = -1;
    world.context().templates().Register("Enemy", [&](GameObject& root) {
        auto& rec = root.AddComponent<RecordingBehaviour>(log, "root");
        // The hook can be set after AddComponent because OnCreate waits for the whole template to
        // be built. A count of 1 means Body was attached by then, and -1 would mean the hook never
        // ran.
        rec.onCreate = [&](RecordingBehaviour& self) { childrenSeenAtCreation = self.transform().childCount(); };
        GameObject& body = root.context().CreateObject("Body", &root.transform());
        body.transform().SetLocalPosition({0, 1, 0});
        body.AddComponent<RecordingBehaviour>(log, "body");
    });
    GameObject& parent = world.Create("Level");
    parent.transform().SetPosition({5, 0, 0});

    GameObject& enemy = world.context().Instantiate("Enemy", &parent.transform());
    EXPECT_EQ(enemy.name(), "Enemy");
    EXPECT_EQ(childrenSeenAtCreation, 1);
    EXPECT_THAT(*log, ElementsAre("root.OnCreate", "root.OnEnable", "body.OnCreate", "body.OnEnable"));
    // Body's local (0, 1, 0) under Level's (5, 0, 0) gives (5, 1, 0).
    EXPECT_EQ(enemy.transform().Find("Body")->position(), engine::Vector3(5, 1, 0));

    GameObject& second = world.context().Instantiate("Enemy", &parent.transform());
    EXPECT_NE(&second, &enemy) << "each instantiation is a fresh tree";
    EXPECT_EQ(parent.transform().childCount(), 2);
}

TEST(Templates, UnderAnInactiveParentNothingIsCreatedUntilActivation) {
    TestWorld world;
    auto log = MakeCallLog();
    world.context().templates().Register(
        "Thing", [&](GameObject& root) { root.AddComponent<RecordingBehaviour>(log, "thing"); });
    GameObject& parent = world.Create("Parent");
    // Has to come before Instantiate, or the creation steps would run at once.
    parent.SetActive(false);
    world.context().Instantiate("Thing", &parent.transform());
    EXPECT_TRUE(log->empty());
    parent.SetActive(true);
    EXPECT_THAT(*log, ElementsAre("thing.OnCreate", "thing.OnEnable"));
}

TEST(Templates, AMissingTemplateIsAMissingKeyErrorThatEndsOnlyTheCallback) {
    TestWorld world;
    engine::LogCapture capture;
    EXPECT_THROW(world.context().Instantiate("Nope"), engine::MissingKeyError);

    auto log = MakeCallLog();
    auto& rec = world.Create("Caller").AddComponent<RecordingBehaviour>(log, "caller");
    // Throws in each frame, so a count of 2 after two steps shows that the behaviour is still
    // called after its first error.
    rec.onFrame = [](RecordingBehaviour& self) { self.context().Instantiate("Nope"); };
    world.Step(2);
    EXPECT_EQ(rec.frames, 2);
    EXPECT_TRUE(capture.Contains("no template named 'Nope'"));
}

TEST(Templates, SceneHasAName) {
    engine::EngineOptions options;
    options.sceneName = "Level01";
    TestWorld world(1.0 / 60.0, options);
    EXPECT_EQ(world.context().scene().name(), "Level01");
}
