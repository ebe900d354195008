/*
 * Checks how EventCenter passes a triggered event to its listeners. A listener pairs an object
 * with one of its member functions and is filed under an event name; a trigger calls the filed
 * ones in the order they were added. The listeners here write to a shared journal, so one
 * comparison covers both who was called and in what order. Further tests change the list during a
 * trigger, throw from a listener, destroy one, and tie registration to enabling and disabling.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/event_center.h"
#include "framework/event_code.h"
#include "platform/core/debug.h"
#include "platform/core/errors.h"
#include "support/test_world.h"

using testing_support::TestWorld;

namespace {

// Lets listener classes, also those local to a test, record calls without a reference to the
// fixture. It is set only while an EventCenterFixture lives, so a listener that writes to it must
// not run outside such a test.
std::vector<std::string>* journal = nullptr;

class Listener : public engine::Behaviour {
public:
    std::string tag;
    void OnPlayerDead() { journal->push_back(tag + ".dead"); }
    void Other() { journal->push_back(tag + ".other"); }
};

// The world is declared first and so is destroyed last, after the calls vector. The destructor
// body clears the journal before either goes. The three pointers refer to components made in the
// world and are valid only as long as those components exist.
struct EventCenterFixture : testing::Test {
    EventCenterFixture() {
        journal = &calls;
        center = &world.Create("Events").AddComponent<EventCenter>();
        a = &world.Create("A").AddComponent<Listener>();
        a->tag = "a";
        b = &world.Create("B").AddComponent<Listener>();
        b->tag = "b";
    }
    ~EventCenterFixture() override { journal = nullptr; }

    TestWorld world;
    std::vector<std::string> calls;
    EventCenter* center;
    Listener* a;
    Listener* b;
};

}  // namespace

TEST_F(EventCenterFixture, TriggerWithoutListenersDoesNothing) {
    // Three different empty cases: an event nobody has listened to, one whose sole listener was
    // removed again, and a removal under a name that was never used.
    center->EventTrigger(EventCode::PlayerDead);
    center->AddEventListener(EventCode::PlayerDead, {a, &Listener::OnPlayerDead});
    center->RemoveListener(EventCode::PlayerDead, {a, &Listener::OnPlayerDead});
    center->EventTrigger(EventCode::PlayerDead);
    center->RemoveListener("NeverAdded", {a, &Listener::OnPlayerDead});
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(center->ListenerCount(EventCode::PlayerDead), 0u);
}

TEST_F(EventCenterFixture, ListenersRunInOrderAndRemovalTakesTheLastEqualOne) {
    const EventListener aDead{a, &Listener::OnPlayerDead};
    center->AddEventListener(EventCode::PlayerDead, aDead);
    center->AddEventListener(EventCode::PlayerDead, {b, &Listener::OnPlayerDead});
    center->AddEventListener(EventCode::PlayerDead, aDead);
    center->EventTrigger(EventCode::PlayerDead);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.dead", "b.dead", "a.dead"}));

    calls.clear();
    center->RemoveListener(EventCode::PlayerDead, {a, &Listener::Other});  // another method: not equal
    center->RemoveListener(EventCode::PlayerDead, {b, &Listener::Other});
    // The list is a, b, a, and removing the last equal entry leaves a, b. Taking the first one
    // instead would leave b, a and fail the check below.
    center->RemoveListener(EventCode::PlayerDead, aDead);
    center->EventTrigger(EventCode::PlayerDead);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.dead", "b.dead"}));
}

TEST_F(EventCenterFixture, ChangesMadeByAListenerApplyFromTheNextTrigger) {
    struct Remover : engine::Behaviour {
        EventCenter* center = nullptr;
        // The cast gives the null pointer the class that Noop belongs to, which a bare nullptr
        // lacks. The test assigns the real listener before anything is triggered.
        EventListener other{static_cast<Remover*>(nullptr), &Remover::Noop};
        void Noop() {}
        void Run() {
            journal->push_back("remover");
            center->RemoveListener(EventCode::ArriveFinishLine, other);
        }
    };
    auto& remover = world.Create("R").AddComponent<Remover>();
    remover.center = center;
    remover.other = {b, &Listener::OnPlayerDead};
    center->AddEventListener(EventCode::ArriveFinishLine, {&remover, &Remover::Run});
    center->AddEventListener(EventCode::ArriveFinishLine, {b, &Listener::OnPlayerDead});
    // The first trigger still reaches b although the remover, called before it, has already taken
    // it off. In the second trigger b is gone, and removing it once more has no effect.
    center->EventTrigger(EventCode::ArriveFinishLine);
    center->EventTrigger(EventCode::ArriveFinishLine);
    EXPECT_EQ(calls, (std::vector<std::string>{"remover", "b.dead", "remover"}));
}

TEST_F(EventCenterFixture, AFailingListenerIsLoggedAndTheOthersStillHear) {
    struct Broken : engine::Behaviour {
        void Fail() { throw engine::MissingKeyError("no manager of class 'DataManager'"); }
    };
    engine::LogCapture capture;
    auto& broken = world.Create("Broken").AddComponent<Broken>();
    center->AddEventListener(EventCode::PlayerDead, {&broken, &Broken::Fail});
    // Added after the throwing listener, so it is heard only if the trigger carries on past the
    // exception.
    center->AddEventListener(EventCode::PlayerDead, {b, &Listener::OnPlayerDead});
    EXPECT_NO_THROW(center->EventTrigger(EventCode::PlayerDead));
    EXPECT_EQ(calls, (std::vector<std::string>{"b.dead"}));
    // The exception ends up as a single error line that names the listener's object and carries
    // the exception's text.
    ASSERT_EQ(capture.Lines(engine::LogLevel::Error).size(), 1u);
    EXPECT_TRUE(capture.Contains("event listener on 'Broken': no manager of class 'DataManager'"));
}

// A listener that triggers events itself, the one under way among them: each trigger walks the list as it
// stood when that trigger began, the outer one carrying on where it was, also after room was reserved.
TEST_F(EventCenterFixture, TriggersFromInsideAListenerEachHearTheirOwnList) {
    struct Relay : engine::Behaviour {
        EventCenter* center = nullptr;
        Listener* late = nullptr;
        int depth = 0;
        void Run() {
            journal->push_back("relay");
            // Run triggers the event it listens to, so without this guard it would call itself
            // without end. The nested call records itself and returns.
            if (depth++ > 0) return;
            center->AddEventListener(EventCode::PlayerDead, {late, &Listener::Other});  // heard from the next one
            center->EventTrigger(EventCode::ArriveFinishLine);
            center->EventTrigger(EventCode::PlayerDead);
        }
    };
    // Eight places cover the three listeners added below and the one that Run adds during the
    // trigger.
    center->ReserveListeners(EventCode::PlayerDead, 8);
    center->ReserveTriggerRoom();
    auto& relay = world.Create("Relay").AddComponent<Relay>();
    relay.center = center;
    relay.late = b;
    center->AddEventListener(EventCode::ArriveFinishLine, {a, &Listener::Other});
    center->AddEventListener(EventCode::PlayerDead, {a, &Listener::OnPlayerDead});
    center->AddEventListener(EventCode::PlayerDead, {&relay, &Relay::Run});
    center->AddEventListener(EventCode::PlayerDead, {b, &Listener::OnPlayerDead});
    center->EventTrigger(EventCode::PlayerDead);
    // The outer trigger calls a and the relay, which sets off a.other through the other event. The
    // nested trigger then walks four listeners: a.dead, relay, b.dead and the newly added b.other.
    // Back in the outer list of three, b.dead comes last.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.dead", "relay", "a.other", "a.dead", "relay", "b.dead", "b.other",
                                               "b.dead"}));
}

TEST_F(EventCenterFixture, ADestroyedListenerIsSkipped) {
    center->AddEventListener(EventCode::PlayerDead, {a, &Listener::OnPlayerDead});
    center->AddEventListener(EventCode::PlayerDead, {b, &Listener::OnPlayerDead});
    // Nothing takes the listener off the event first, so the trigger itself has to pass over it.
    // The pointer a must not be used after this.
    world.context().DestroyImmediate(a->gameObject());
    center->EventTrigger(EventCode::PlayerDead);
    EXPECT_EQ(calls, (std::vector<std::string>{"b.dead"}));
}

namespace {

// An enemy-like listener: on the event while it is enabled.
class EnabledListener : public engine::Behaviour {
public:
    int heard = 0;
    void OnPlayerDead() { ++heard; }

protected:
    // Both hooks go through EventCenter::Instance(), so an EventCenter has to exist before an
    // object with this component is enabled. The test below creates it first for that reason.
    void OnEnable() override { EventCenter::Instance()->AddEventListener(EventCode::PlayerDead, Self()); }
    void OnDisable() override { EventCenter::Instance()->RemoveListener(EventCode::PlayerDead, Self()); }

private:
    // Builds the listener afresh for adding and for removing. That works because listeners compare
    // by object and member function, so the two are equal.
    EventListener Self() { return {this, &EnabledListener::OnPlayerDead}; }
};

}  // namespace

TEST(EventCenter, ListenersOfAnInstantiatedLevelFollowItsActivation) {
    TestWorld world;
    EventCenter& center = world.Create("Events").AddComponent<EventCenter>();
    world.context().templates().Register("Level", [](engine::GameObject& root) {
        for (const char* name : {"E1", "E2"})
            root.context().CreateObject(name, &root.transform()).AddComponent<EnabledListener>();
    });
    engine::GameObject& level = world.context().Instantiate("Level");
    const auto enemies = level.GetComponentsInChildren<EnabledListener>();
    ASSERT_EQ(enemies.size(), 2u);
    EXPECT_EQ(center.ListenerCount(EventCode::PlayerDead), 2u) << "registered while the level was instantiated";

    center.EventTrigger(EventCode::PlayerDead);
    // Both have heard the first trigger. Disabling one takes it off before the second, hence the
    // counts 1 and 2.
    enemies[0]->SetEnabled(false);
    center.EventTrigger(EventCode::PlayerDead);
    EXPECT_EQ(enemies[0]->heard, 1);
    EXPECT_EQ(enemies[1]->heard, 2);

    // One listener is already off, so deactivating the root has to reach the child that is still
    // enabled to bring the count to zero.
    level.SetActive(false);
    EXPECT_EQ(center.ListenerCount(EventCode::PlayerDead), 0u) << "a deactivated level takes its listeners off";
    center.EventTrigger(EventCode::PlayerDead);
    EXPECT_EQ(enemies[1]->heard, 2);
}
