/*
 * Checks the game manager's camera cuts, slow motion, zoom, hit particles and path rescans in a
 * running game world. Each test starts from a scene that has been built and stepped into normal
 * play, calls the manager or sets its public flags, then advances time and reads the result from
 * cameras, clock, pools or event log. Time moves just when a test steps it, so the expected values
 * can be worked out from the frame length.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>

#include "framework/name_code.h"
#include "game_world.h"
#include "level_flow_behaviours.h"
#include "platform/nav/path_finder.h"
#include "platform/physics/box_collider.h"
#include "platform/render/particle_effect.h"
#include "pool/l_pool_manager.h"

using engine::GameObject;

namespace {

// The game scene after its start steps, normal play.
struct Started {
    // The build must come before the steps, and the two steps let the start work finish, so tests
    // begin with the play camera live. The frame length is a parameter because the zoom test
    // compares frame rates.
    explicit Started(int levels = 1, GameWorld::LevelRecipe recipe = {}, double frame = 1.0 / 60.0)
        : g(levels, std::move(recipe), frame) {
        g.Build();
        g.Step(2);
    }
    GameWorld g;
    GameManager& game() { return g.game(); }
    engine::VirtualCamera& play() { return *g.scene().playCamera.Get(); }
    engine::VirtualCamera& victory() { return *g.scene().victoryCamera.Get(); }
    engine::CameraBrain& brain() { return *g.scene().brain.Get(); }
};

}  // namespace

TEST(GameManager, CuttingToTheCameraThatIsAlreadyLiveChangesNothing) {
    Started s;
    ASSERT_EQ(s.brain().activeCamera(), &s.play());
    s.brain().defaultBlendTime = 3.0f;
    // Both calls favour the first camera, 2 against 1 and 5 against 1, and it is already live.
    // They return before touching anything, so the priority stays 2 and the blend time stays 3.
    s.game().CutCinemaCamera(2, 1, 0.01f);
    s.game().CutCinemaCamera(5, 1, 0.01f);
    EXPECT_EQ(s.play().priority(), 2);
    EXPECT_EQ(s.victory().priority(), 1);
    EXPECT_FLOAT_EQ(s.brain().defaultBlendTime, 3.0f);

    // Given the cameras, the priorities and blend time are set without the live test.
    s.game().CutCinemaCamera(s.play(), s.victory(), 4, 1, 0.2f);
    EXPECT_EQ(s.play().priority(), 4);
    EXPECT_FLOAT_EQ(s.brain().defaultBlendTime, 0.2f);
}

TEST(GameManager, ATieGoesToTheSecondCameraWhichStaysLiveWhileItBlendsIn) {
    Started s;
    s.game().CutCinemaCamera(3, 3, 0.5f);
    EXPECT_EQ(s.play().priority(), 3);
    EXPECT_EQ(s.victory().priority(), 3);
    EXPECT_FLOAT_EQ(s.brain().defaultBlendTime, 0.5f);
    // The cut sets priorities at once, but the brain chooses its active camera on the next step.
    s.g.Step();
    EXPECT_EQ(s.brain().activeCamera(), &s.victory());
    EXPECT_TRUE(s.brain().isBlending());
    s.game().CutCinemaCamera(1, 2, 9.0f);  // the victory camera is live (blending in): nothing changes
    EXPECT_FLOAT_EQ(s.brain().defaultBlendTime, 0.5f);
    // Longer than the 0.5 second blend, so the victory camera has fully taken over before Init.
    s.g.StepSeconds(0.6);
    s.game().Init();  // the next level's normal play: back to the first camera at once
    s.g.Step();
    EXPECT_EQ(s.brain().activeCamera(), &s.play());
    EXPECT_FLOAT_EQ(s.brain().defaultBlendTime, 0.01f);
}

TEST(GameManager, WithoutSlowMotionTheTimeScaleIsLeftAlone) {
    Started s;
    // Thirty frames of 1/60 second last half a second, twice this wait. A countdown running
    // outside slow motion would have used it up.
    s.game().bulletTimeWaitTime = 0.25f;
    s.g.Step(30);
    EXPECT_EQ(s.g.context().time().timeScale(), 1.0f);
    EXPECT_EQ(s.game().bulletTimeWaitTime, 0.25f);
}

TEST(GameManager, ASecondHitRestartsTheSecondOfSlowMotion) {
    Started s;
    s.game().BulletTime();
    s.g.StepSeconds(0.5);
    EXPECT_LT(s.g.context().time().timeScale(), 0.6f);
    s.game().BulletTime();
    // Now 1.4 seconds after the first hit but 0.9 after the second. Slow motion would be over if
    // the second hit had not restarted the wait; the next 0.15 brings it to 1.05 and ends it.
    s.g.StepSeconds(0.9);
    EXPECT_TRUE(s.game().isChangeTimeScale) << "one second from the second hit";
    EXPECT_NEAR(s.g.context().time().timeScale(), GameManager::kSlowMotionScale, 0.01f);
    s.g.StepSeconds(0.15);
    EXPECT_FALSE(s.game().isChangeTimeScale);
    s.g.StepSeconds(1.0);
    EXPECT_NEAR(s.g.context().time().timeScale(), 1.0f, 1e-3f) << "eased back";
    const auto events = s.g.Events("slow_motion");
    // Two hits give one "on" and one "off": a hit during slow motion extends it without logging
    // another start.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_NE(events[0].find("\"on\":true"), std::string::npos);
    EXPECT_NE(events[1].find("\"on\":false"), std::string::npos);
}

TEST(GameManager, TheZoomFeelsTheSameWhateverTheUptimeAndTheFrameRate) {
    // The factor of a frame depends only on its length: two half frames close the gap as one whole one.
    const float whole = GameManager::ZoomFactor(1.0f / 30.0f);
    const float half = GameManager::ZoomFactor(1.0f / 60.0f);
    // One minus the factor is the share of the gap left after a frame, and shares multiply. With
    // about 0.033 per half frame, 0.967 times 0.967 leaves 0.935, so a whole frame closes about
    // 0.065.
    EXPECT_NEAR(1.0f - whole, (1.0f - half) * (1.0f - half), 1e-6f);
    EXPECT_NEAR(half, 0.033f, 0.002f) << "about a thirtieth of the gap per frame at 60 frames a second";

    // Half a second of zoom closes about 63% of the gap, after 1 s of play or after 200 s, at 60 or 20 frames/s.
    struct Case {
        double uptime;
        double frame;
    };
    // The second case changes just the uptime and the third just the frame length, so a failure
    // points to the one that matters.
    for (const Case c : {Case{1.0, 1.0 / 60.0}, Case{200.0, 1.0 / 60.0}, Case{1.0, 1.0 / 20.0}}) {
        SCOPED_TRACE(c.uptime);
        Started s(1, {}, c.frame);
        // Ages the clock in frames of at most ten seconds: 200 seconds take 20 frames, and one
        // second takes a single frame.
        for (double t = 0.0; t < c.uptime; t += 10.0) s.g.context().Frame(std::min(10.0, c.uptime - t));
        const float from = s.play().lens().fieldOfView;
        const float to = s.game().endView;
        s.game().isChangeCamera = true;
        s.g.StepSeconds(0.5);
        // The share of the way from the starting view to endView, which holds whether the zoom
        // narrows or widens the view.
        const float closed = (from - s.play().lens().fieldOfView) / (from - to);
        EXPECT_NEAR(closed, 1.0f - std::exp(-1.0f), 0.03f);
    }
}

TEST(GameManager, TheNormalViewComesBackAtFourTimesTheFrameTime) {
    Started s;
    const float normal = s.game().startView;
    s.game().isChangeCamera = true;
    s.g.StepSeconds(2.0);
    s.game().isChangeCamera = false;
    // The gap is measured, not assumed, because two seconds of zoom come close to endView without
    // quite reaching it.
    const float gap = s.play().lens().fieldOfView - normal;
    s.g.Step(10);
    // Each frame closes 4/60, or 1/15, of what is left. After ten frames (14/15)^10, about half of
    // the gap, remains.
    EXPECT_NEAR(s.play().lens().fieldOfView - normal, gap * std::pow(1.0f - 4.0f / 60.0f, 10.0f), 1e-3f);
}

TEST(GameManager, AHitParticleComesFromItsPoolAndGoesBackAfterItsDuration) {
    Started s;
    s.game().SpawnCollisionParticle(PropType::Oil, {1.0f, 0.5f, 2.0f});
    GameObject* clone = nullptr;
    engine::Transform* parent = LPoolManager::GetPool(NameCode::PoolCollisionOil).Parent();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->gameObject().name(), "PoolCollisionOil");
    // Clones back in the pool are inactive, so the active child is the one this hit took out.
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->GetChild(i).gameObject().activeSelf()) clone = &parent->GetChild(i).gameObject();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->transform().position(), engine::Vector3(1.0f, 0.5f, 2.0f));
    auto* effect = clone->GetComponent<engine::ParticleEffect>();
    EXPECT_TRUE(effect->isPlaying());
    // Checked on both sides of the end: 0.1 second before the duration is over the clone is still
    // out, and 0.05 second after it has gone back.
    s.g.StepSeconds(effect->main.duration - 0.1);
    EXPECT_TRUE(clone->activeSelf());
    s.g.StepSeconds(0.15);
    EXPECT_FALSE(clone->activeSelf()) << "returned to its pool";
}

// A hit shows one burst of its particle: the clone plays on coming out of its pool, and is not played over again
// in the same instant. One hit after another each shows its own burst.
TEST(GameManager, AHitParticleBurstsOncePerHit) {
    Started s;
    engine::Transform* parent = LPoolManager::GetPool(NameCode::PoolCollisionBox).Parent();
    ASSERT_NE(parent, nullptr);
    // Remembers the effects of earlier hits. The first clone is still active when the second hit
    // comes one frame later, so the search must skip it to find the new one.
    std::vector<const engine::ParticleEffect*> shown;
    for (int hit = 0; hit < 2; ++hit) {
        s.game().SpawnCollisionParticle(PropType::Box, {static_cast<float>(hit), 0.5f, 2.0f});
        s.g.Step();
        for (int i = 0; i < parent->childCount(); ++i) {
            const GameObject& clone = parent->GetChild(i).gameObject();
            const auto* effect = clone.GetComponent<engine::ParticleEffect>();
            if (clone.activeSelf() && effect && std::find(shown.begin(), shown.end(), effect) == shown.end())
                shown.push_back(effect);
        }
        ASSERT_EQ(shown.size(), static_cast<std::size_t>(hit + 1));
        const engine::ParticleEffect& effect = *shown.back();
        ASSERT_EQ(effect.emission.bursts.size(), 1u);
        // A second play in the same instant would emit the burst twice and double this count.
        EXPECT_EQ(effect.particleCount(), effect.emission.bursts[0].count) << "hit " << hit;
    }
}

TEST(GameManager, EachLevelIsRescannedWithoutTheLevelItReplaced) {
    // The first level has walkable ground, the second none.
    Started s(2, [](GameObject& root, int index) {
        if (index != 0) return;
        // Parented to the level's root, so the ground is deactivated together with its level.
        GameObject& ground = root.context().CreateObject("Ground", &root.transform());
        ground.SetLayer(NameCode::LayerGround);
        ground.AddComponent<engine::BoxCollider>(engine::Vector3{20.0f, 1.0f, 20.0f});
    });
    auto& paths = s.g.context().Service<engine::PathFinder>();
    EXPECT_TRUE(paths.hasMesh());
    s.g.levels().NextLevel();
    // Read without a step after NextLevel, so the rescan has to happen within that call and after
    // the old level is switched off.
    EXPECT_FALSE(paths.hasMesh()) << "the deactivated level is left out of the rescan";
}
