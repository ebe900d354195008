/*
 * Checks when the finish line lets the player in and what follows. A scene is built with a chosen
 * number of enemies, the player is moved onto the line, and the tests read the logged event, the
 * arrival count, the camera priorities and the number of victory walks. The walk itself is
 * replaced by a stub that keeps its callback, so a test decides when the player has arrived.
 */
#include <gtest/gtest.h>

#include <functional>

#include "framework/event_center.h"
#include "framework/event_code.h"
#include "framework/name_code.h"
#include "game_world.h"
#include "level/finish_line.h"
#include "level_flow_behaviours.h"
#include "platform/physics/character_mover.h"
#include "platform/render/particle_effect.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Counts the "ArriveFinishLine" events.
class ArrivalCounter : public BaseBehaviour {
public:
    int arrivals = 0;
    void Arrived() { ++arrivals; }

protected:
    void OnEnable() override {
        EventCenter::Instance()->AddEventListener(EventCode::ArriveFinishLine, {this, &ArrivalCounter::Arrived});
    }
};

// A level with `enemies` stand-in enemies, a finish line at z = 10 and a player who can walk into it.
struct FinishScene {
    // The enemies are made as children of the level's root, which is what ties them to the current
    // level. The count is captured by value, since the recipe is kept and run later.
    explicit FinishScene(int enemies)
        : g(1, [enemies](GameObject& root, int) {
              for (int i = 0; i < enemies; ++i)
                  root.context().CreateObject("Enemy", &root.transform()).AddComponent<FakeEnemy>();
          }) {
        g.Build();
        GameObject& line = g.context().Instantiate("FinishLine");
        line.transform().SetPosition({0.0f, 0.0f, 10.0f});
        finish = line.GetComponent<FinishLine>();
        player = &g.world().Create("Ninja");
        player->SetTag(std::string(NameCode::Player));
        player->transform().SetPosition({0.0f, 1.0f, 0.0f});
        player->AddComponent<engine::CharacterMover>();
        counter = &g.world().Create("Walls").AddComponent<ArrivalCounter>();
        // The stub stores the callback without calling it, so the moment before arrival can be
        // examined too. It captures this, so the scene must stay at its address.
        g.levels().player.playerWinFunc = [this](std::function<void()> onArrive) {
            ++victoryWalks;
            arrive = std::move(onArrive);
        };
        g.Step();
    }

    // The player steps onto the finish line (and off again first, so that it is a fresh entry).
    void WalkIn() {
        // Back to z = 0, ten metres from the line. A second WalkIn would otherwise start on the
        // line, where the first one ended, and make no new entry.
        player->transform().SetPosition({0.0f, 1.0f, 0.0f});
        g.Step(3);
        player->transform().SetPosition({0.0f, 1.0f, 10.0f});
        g.Step(3);
    }

    // Declared first, so it is destroyed last, after the members that refer to its objects.
    GameWorld g;
    FinishLine* finish = nullptr;
    GameObject* player = nullptr;
    ArrivalCounter* counter = nullptr;
    int victoryWalks = 0;
    std::function<void()> arrive;
};

}  // namespace

TEST(FinishLine, ALevelWithoutEnemiesAdmitsThePlayerAtOnce) {
    FinishScene s(0);
    s.WalkIn();
    EXPECT_EQ(s.g.Events("finish_entered").size(), 1u);
    EXPECT_EQ(s.counter->arrivals, 1);
    EXPECT_EQ(s.victoryWalks, 1);
    // Entering swaps the priorities: in normal play the play camera has 2 and the victory camera
    // 1.
    EXPECT_EQ(s.g.scene().victoryCamera->priority(), 2);
    EXPECT_EQ(s.g.scene().playCamera->priority(), 1);
    EXPECT_FLOAT_EQ(s.g.scene().brain->defaultBlendTime, 1.5f);
}

TEST(FinishLine, EnemiesLeftKeepThePlayerOutUntilTheLastHasDied) {
    FinishScene s(2);
    s.WalkIn();
    EXPECT_TRUE(s.g.Events("finish_entered").empty());
    EXPECT_EQ(s.counter->arrivals, 0);
    EXPECT_EQ(s.victoryWalks, 0);
    EXPECT_EQ(s.g.scene().playCamera->priority(), 2) << "nothing changes";

    // The same player walks the same path again below, so the deaths are the one thing that
    // changes the outcome.
    for (FakeEnemy* e : s.g.levels().CurrentLevel()->GetComponentsInChildren<FakeEnemy>()) e->Die();
    s.WalkIn();
    EXPECT_EQ(s.g.Events("finish_entered").size(), 1u);
    EXPECT_EQ(s.counter->arrivals, 1);
    EXPECT_EQ(s.victoryWalks, 1);
}

TEST(FinishLine, OnlyThePlayerIsAdmitted) {
    FinishScene s(0);
    // The body, mover and path stay as in the admitted case, so the tag alone decides.
    s.player->SetTag("Enemy");
    s.WalkIn();
    EXPECT_TRUE(s.g.Events("finish_entered").empty());
    EXPECT_EQ(s.victoryWalks, 0);
}

TEST(FinishLine, TheVictoryWalkPlaysTheParticlesOfItsDirectChildren) {
    FinishScene s(0);
    // Another finish line, with an effect on a grandchild: that one is not among its particles.
    GameObject& other = s.g.context().Instantiate("FinishLine");
    // Twenty metres to the side, out of the way of the walk along x = 0.
    other.transform().SetPosition({20.0f, 0.0f, 0.0f});
    GameObject& nested = s.g.world().Create("Nested", other.transform().GetChild(0).gameObject());
    // The object is inactive while the effect is added, so playOnAwake is already false when it
    // wakes. Otherwise the effect could start by itself and spoil the last check.
    nested.SetActive(false);
    auto& ignored = nested.AddComponent<engine::ParticleEffect>();
    ignored.main.playOnAwake = false;
    nested.SetActive(true);
    s.g.Step();
    EXPECT_EQ(other.GetComponent<FinishLine>()->particles.size(), 3u);

    ASSERT_EQ(s.finish->particles.size(), 3u);
    // Nothing plays yet, and entering the line does not change that: the particles wait for the
    // arrive callback below.
    for (const auto& p : s.finish->particles) EXPECT_FALSE(p->isPlaying());
    s.WalkIn();
    ASSERT_TRUE(s.arrive) << "the victory walk gets the finish line's PlayParticle";
    s.arrive();
    for (const auto& p : s.finish->particles) EXPECT_TRUE(p->isPlaying());
    EXPECT_FALSE(ignored.isPlaying());
}
