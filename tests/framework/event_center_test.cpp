#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/event_center.h"
#include "framework/event_code.h"
#include "support/test_world.h"

using testing_support::TestWorld;

namespace {

std::vector<std::string>* journal = nullptr;

class Listener : public engine::Behaviour {
public:
    std::string tag;
    void OnPlayerDead() { journal->push_back(tag + ".dead"); }
    void Other() { journal->push_back(tag + ".other"); }
};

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
    center->RemoveListener(EventCode::PlayerDead, aDead);
    center->EventTrigger(EventCode::PlayerDead);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.dead", "b.dead"}));
}

TEST_F(EventCenterFixture, ChangesMadeByAListenerApplyFromTheNextTrigger) {
    struct Remover : engine::Behaviour {
        EventCenter* center = nullptr;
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
    center->EventTrigger(EventCode::ArriveFinishLine);
    center->EventTrigger(EventCode::ArriveFinishLine);
    EXPECT_EQ(calls, (std::vector<std::string>{"remover", "b.dead", "remover"}));
}

TEST_F(EventCenterFixture, ADestroyedListenerIsSkipped) {
    center->AddEventListener(EventCode::PlayerDead, {a, &Listener::OnPlayerDead});
    center->AddEventListener(EventCode::PlayerDead, {b, &Listener::OnPlayerDead});
    world.context().DestroyImmediate(a->gameObject());
    center->EventTrigger(EventCode::PlayerDead);
    EXPECT_EQ(calls, (std::vector<std::string>{"b.dead"}));
}
