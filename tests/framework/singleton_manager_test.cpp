/*
 * Checks how a SingletonManager fills and clears its class-wide slot as components are created,
 * doubled and destroyed in a TestWorld. Adding a component to an active object runs its creation
 * step, which registers it. Destroying is requested on the context, and the tests call Step before
 * they look at the final result. The slot is reached through static calls, so it is shared by the
 * tests, and they count on it being empty when a new world starts.
 */
#include <gtest/gtest.h>

#include "framework/singleton_manager.h"
#include "platform/core/debug.h"
#include "support/test_world.h"

using testing_support::TestWorld;

namespace {

class GameManager : public SingletonManager<GameManager> {
public:
    int ownSteps = 0;

protected:
    // The base call does the registering, so an override must keep it. The counter sits after it
    // and therefore also shows that control comes back when the base has turned a second instance
    // down.
    void OnCreate() override {
        SingletonManager::OnCreate();
        ++ownSteps;
    }
};

// Nothing sets these two back. The expected count of 1 holds as long as one LoggedManager is
// destroyed per run of the program.
int ondestroyRuns = 0;
bool witnessSawEmptySlot = false;

// Counts the game's destruction step.
class LoggedManager : public SingletonManager<LoggedManager> {
public:
    void Ondestroy() override {
        ++ondestroyRuns;
        SingletonManager::Ondestroy();
    }
};

// Reads the slot while it is destroyed itself.
class SlotWitness : public engine::Behaviour {
protected:
    void OnDestroy() override { witnessSawEmptySlot = !LoggedManager::IsInitialized(); }
};

}  // namespace

TEST(SingletonManager, RegistersOnCreationAndForgetsADestroyedInstance) {
    TestWorld world;
    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_FALSE(GameManager::IsInitialized());

    engine::GameObject& holder = world.Create("Game");
    // An inactive object holds back the creation step of components added to it, which lets the
    // test see the slot before and after that step.
    holder.SetActive(false);
    auto& first = holder.AddComponent<GameManager>();
    EXPECT_FALSE(GameManager::IsInitialized()) << "the slot fills in the creation step";
    holder.SetActive(true);
    EXPECT_EQ(GameManager::Instance(), &first);
    EXPECT_EQ(first.ownSteps, 1);

    world.context().Destroy(holder);
    world.Step();
    EXPECT_FALSE(GameManager::IsInitialized());
    EXPECT_EQ(GameManager::Instance(), nullptr);

    auto& again = world.Create("Game2").AddComponent<GameManager>();
    EXPECT_EQ(GameManager::Instance(), &again);
}

TEST(SingletonManager, ASecondInstanceIsDestroyedAndTheFirstStaysRegistered) {
    TestWorld world;
    engine::LogCapture capture;
    auto& first = world.Create("First").AddComponent<GameManager>();
    engine::GameObject& secondObject = world.Create("Second");
    auto& second = secondObject.AddComponent<GameManager>();
    EXPECT_EQ(second.ownSteps, 1) << "derived creation steps run in every case";
    world.Step();

    EXPECT_EQ(GameManager::Instance(), &first);
    EXPECT_EQ(secondObject.GetComponent<GameManager>(), nullptr) << "the newcomer component is gone";
    EXPECT_TRUE(capture.Contains("a second GameManager on 'Second' was destroyed"));
}

TEST(SingletonManager, OndestroyClearsOnlyItsOwnSlot) {
    TestWorld world;
    auto& first = world.Create("First").AddComponent<GameManager>();
    auto& second = world.Create("Second").AddComponent<GameManager>();  // not registered
    // Called by hand on the instance that does not hold the slot; clearing without comparing
    // instances would lose the first one here.
    second.Ondestroy();
    EXPECT_EQ(GameManager::Instance(), &first);
    first.Ondestroy();
    EXPECT_FALSE(GameManager::IsInitialized());
}

TEST(SingletonManager, DestructionClearsTheSlotThroughOndestroy) {
    TestWorld world;
    engine::GameObject& holder = world.Create("Game");
    auto& manager = holder.AddComponent<LoggedManager>();
    // A behaviour destroyed after the singleton, in the same teardown, no longer finds it.
    world.Create("Witness", holder).AddComponent<SlotWitness>();
    EXPECT_EQ(LoggedManager::Instance(), &manager);

    world.context().Destroy(holder);
    world.Step();
    EXPECT_EQ(ondestroyRuns, 1);
    EXPECT_TRUE(witnessSawEmptySlot);
    EXPECT_FALSE(LoggedManager::IsInitialized());
}

TEST(SingletonManager, ANewcomerReplacesARegisteredInstanceDestroyedEarlierInTheFrame) {
    for (const bool wholeObject : {true, false}) {
        TestWorld world;
        engine::LogCapture capture;
        auto& old = world.Create("Old").AddComponent<GameManager>();
        // Gives the old instance a full frame, so it is properly registered before it is
        // destroyed.
        world.Step();
        if (wholeObject) {
            world.context().Destroy(old.gameObject());
        } else {
            world.context().Destroy(old);
        }
        // There is no Step between the request and the newcomer, so the old instance must already
        // count as gone.
        auto& replacement = world.Create("New").AddComponent<GameManager>();
        EXPECT_EQ(GameManager::Instance(), &replacement) << "whole object " << wholeObject;
        world.Step();
        // Asked again after the Step, since finishing off the old instance must not empty the slot
        // its successor now holds.
        EXPECT_EQ(GameManager::Instance(), &replacement) << "whole object " << wholeObject;
        EXPECT_NE(world.context().scene().Find("New")->GetComponent<GameManager>(), nullptr);
        EXPECT_FALSE(capture.Contains("a second GameManager"));
    }
}
