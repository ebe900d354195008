/*
 * Steps a small simulated world and checks how many particles an effect holds, where they are and
 * how they look. An effect is configured while its object is inactive, activation starts it
 * playing, and world steps then emit, move and age its particles. Emission and particle life are
 * separate clocks: the first ends with the duration or a stop, the second with the lifetime of the
 * particle. Reading the list straight after activation shows particles as emitted, before a step
 * has moved them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/quaternion.h"
#include "platform/render/particle_effect.h"
#include "support/test_world.h"

using engine::ParticleEffect;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

// An effect made inactive, so the test sets it up before it first plays.
ParticleEffect& Effect(TestWorld& world, const Vector3& at = Vector3::zero) {
    engine::GameObject& o = world.Create("Effect");
    // This has to come before AddComponent, since activation is what starts an effect and it would
    // otherwise run on settings the test has not written yet.
    o.SetActive(false);
    o.transform().SetPosition(at);
    auto& e = o.AddComponent<ParticleEffect>();
    // With no steady rate and no speed, the counts come from the bursts a test adds, and particles
    // rest where they were emitted unless the test gives them speed or gravity.
    e.emission.rateOverTime = 0.0f;
    e.main.startSpeed = 0.0f;
    return e;
}

}  // namespace

TEST(ParticleEffect, BurstParticlesCountAndDieByTheirLifetime) {
    TestWorld world;
    auto& e = Effect(world);
    e.main.duration = 0.5f;
    e.main.startLifetime = 1.0f;
    e.emission.bursts = {{0.0f, 12}};
    e.gameObject().SetActive(true);
    EXPECT_EQ(e.particleCount(), 12) << "a burst at time 0 comes out on Play";

    // At 0.6 s the 0.5 s duration has passed but the particles, aged 0.6 of 1.0 s, have not
    // expired. So isPlaying turns false while IsAlive stays true.
    world.StepSeconds(0.6);
    EXPECT_FALSE(e.isPlaying()) << "the duration is over";
    EXPECT_EQ(e.particleCount(), 12) << "the particles live on";
    EXPECT_TRUE(e.IsAlive());
    world.StepSeconds(0.35);  // 0.95 s
    EXPECT_EQ(e.particleCount(), 12);
    world.StepSeconds(0.1);  // 1.05 s
    EXPECT_EQ(e.particleCount(), 0);
    EXPECT_FALSE(e.IsAlive());
}

TEST(ParticleEffect, TheRateEmitsPerSecondOfScaledTime) {
    struct Case {
        float timeScale;
        int expected;
    };
    // At scale 0.5, one real second is 0.5 scaled seconds, so 20 a second gives 10. After three
    // real seconds 1.5 scaled seconds have passed, but emission ended at the 1.0 s duration, hence
    // 20 and not 30. At scale 0 nothing is emitted however long the world steps.
    for (const Case c : {Case{1.0f, 20}, Case{0.5f, 10}, Case{0.0f, 0}}) {
        SCOPED_TRACE(c.timeScale);
        TestWorld world;
        world.context().time().SetTimeScale(c.timeScale);
        auto& e = Effect(world);
        e.main.duration = 1.0f;
        e.main.startLifetime = 100.0f;
        e.emission.rateOverTime = 20.0f;
        e.gameObject().SetActive(true);
        world.StepSeconds(1.0);
        EXPECT_EQ(e.particleCount(), c.expected);
        world.StepSeconds(2.0);
        EXPECT_EQ(e.particleCount(), c.timeScale > 0.0f ? 20 : 0) << "until the duration (scaled) is over";
    }
}

TEST(ParticleEffect, ALoopRepeatsItsBurstsEachCycleUpToItsMaximum) {
    TestWorld world;
    auto& e = Effect(world);
    e.main.duration = 0.5f;
    e.main.loop = true;
    e.main.startLifetime = 100.0f;
    e.emission.bursts = {{0.0f, 5}, {0.25f, 1}};
    e.gameObject().SetActive(true);
    world.StepSeconds(1.6);  // cycles start at 0, 0.5, 1.0 and 1.5
    // The burst at 0 has fired in four cycles, giving 20. The one at 0.25 has fired at 0.25, 0.75
    // and 1.25, giving 3; its next turn, at 1.75, is still ahead.
    EXPECT_EQ(e.particleCount(), 4 * 5 + 3);

    // The limit is set while the effect plays with 23 particles, so there is room for just two
    // more although the bursts keep coming. The long lifetime means that no particle dies and
    // frees a place.
    e.main.maxParticles = 25;
    world.StepSeconds(2.0);
    EXPECT_EQ(e.particleCount(), 25);
}

TEST(ParticleEffect, StopLetsParticlesLiveClearAndDeactivationRemoveThem) {
    TestWorld world;
    auto& e = Effect(world);
    e.main.loop = true;
    e.main.startLifetime = 10.0f;
    e.emission.rateOverTime = 30.0f;
    e.gameObject().SetActive(true);
    world.StepSeconds(0.5);
    const int made = e.particleCount();
    // Half a second at 30 a second makes about 15; the loose bound keeps the test independent of
    // how frames round the rate.
    EXPECT_GT(made, 10);
    e.Stop();
    world.StepSeconds(0.5);
    EXPECT_EQ(e.particleCount(), made) << "no new ones, the old ones stay";
    e.Clear();
    EXPECT_EQ(e.particleCount(), 0);

    // Neither Stop nor Clear is final: Play starts the emission again on the same effect.
    e.Play();
    world.StepSeconds(0.5);
    EXPECT_GT(e.particleCount(), 0);
    e.gameObject().SetActive(false);
    EXPECT_EQ(e.particleCount(), 0) << "a hidden (pooled) effect keeps nothing";
    EXPECT_FALSE(e.isPlaying());
}

TEST(ParticleEffect, WorldParticlesStayBehindLocalOnesMoveWithTheEffect) {
    TestWorld world;
    auto& local = Effect(world, {1, 0, 0});
    auto& left = Effect(world, {1, 0, 0});
    left.main.simulationSpace = engine::ParticleSimulationSpace::World;
    for (ParticleEffect* e : {&local, &left}) {
        // Without a shape, particles start exactly at the origin of the effect, so positions can
        // be compared with fixed points.
        e->shape.enabled = false;
        e->main.startLifetime = 10.0f;
        e->emission.bursts = {{0.0f, 1}};
        e->gameObject().SetActive(true);
    }
    // The burst has to settle at (1, 0, 0) before the move. Without this step the world-space
    // particle would be emitted from the new place, as the next test requires.
    world.Step();
    local.transform().SetPosition({5, 0, 0});
    left.transform().SetPosition({5, 0, 0});
    world.Step();
    EXPECT_TRUE(local.particles()[0].position == Vector3::zero) << "in the effect's own space";
    EXPECT_TRUE(left.particles()[0].position == Vector3(1, 0, 0)) << "where it was emitted";
}

TEST(ParticleEffect, AWorldEffectPlacedInTheFrameItPlaysEmitsFromItsNewPlace) {
    // A pooled hit effect is activated where it was last used, then moved to the new hit in the same step.
    TestWorld world;
    auto& e = Effect(world, {-20, 0, 0});
    e.main.simulationSpace = engine::ParticleSimulationSpace::World;
    e.main.startLifetime = 10.0f;
    e.main.startSpeed = 2.0f;
    // A radius and angle of zero shrink the shape to one point and one direction, so position and
    // velocity depend on the transform alone.
    e.shape.radius = 0.0f;
    e.shape.angle = 0.0f;
    e.emission.bursts = {{0.0f, 3}};
    e.gameObject().SetActive(true);
    e.transform().SetPosition({4, 1, 0});
    // A quarter turn about y takes forward (0, 0, 1) to (1, 0, 0); at speed 2 that gives the
    // velocity (2, 0, 0) expected below.
    e.transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
    world.Step();
    ASSERT_EQ(e.particleCount(), 3);
    for (const engine::Particle& p : e.particles()) {
        // The slack covers the travel since emission: at speed 2 a frame of 1/60 s moves a
        // particle about 0.03.
        EXPECT_LT(Vector3::Distance(p.position, {4, 1, 0}), 0.1f) << p.position.ToString();
        EXPECT_LT(Vector3::Distance(p.velocity, {2, 0, 0}), 1e-4f) << "along the new facing";
    }

    e.transform().SetPosition({9, 0, 0});
    e.Emit(1);
    world.Step();
    // New particles are appended, so the emitted one is at the back and the burst is still at the
    // front.
    EXPECT_LT(Vector3::Distance(e.particles().back().position, {9, 0, 0}), 0.1f) << "Emit too";
    EXPECT_LT(Vector3::Distance(e.particles().front().position, {4, 1, 0}), 0.1f) << "the first ones stay behind";
}

TEST(ParticleEffect, GravityPullsParticlesDownInScaledTime) {
    TestWorld world;
    auto& e = Effect(world);
    e.shape.enabled = false;
    e.main.gravityModifier = 1.0f;
    e.main.startLifetime = 10.0f;
    e.main.simulationSpace = engine::ParticleSimulationSpace::World;
    e.emission.bursts = {{0.0f, 1}};
    e.gameObject().SetActive(true);
    world.StepSeconds(1.0);
    // Falling from rest for 1 s gives 4.905 down. Adding up whole frames misses this by about 0.08
    // at 1/60 s, which the tolerance allows for; the velocity has no such error and is held
    // tighter.
    EXPECT_NEAR(e.particles()[0].position.y, -0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(e.particles()[0].velocity.y, -9.81f, 0.01f);
}

TEST(ParticleEffect, ShapesPlaceAndAimTheirParticles) {
    TestWorld world;
    auto& ball = Effect(world);
    ball.shape.shapeType = engine::ParticleShapeType::Sphere;
    ball.shape.radius = 2.0f;
    auto& cone = Effect(world);
    // The angle is measured from the forward axis to the side, so 30 allows a full opening of 60
    // degrees. The shape type is left at its default, which this test expects to be the cone.
    cone.shape.angle = 30.0f;
    cone.shape.radius = 0.5f;
    cone.main.startSpeed = 1.0f;
    for (ParticleEffect* e : {&ball, &cone}) {
        e->main.startLifetime = 10.0f;
        e->emission.bursts = {{0.0f, 200}};
        e->gameObject().SetActive(true);
    }
    // No step has run since activation, so these are the emission positions. That is why the cone
    // particles must still lie on its base disc at z = 0.
    for (const auto& p : ball.particles()) EXPECT_LE(p.position.Magnitude(), 2.0f + 1e-4f);
    for (const auto& p : cone.particles()) {
        EXPECT_LE(Vector3::Angle(p.velocity, Vector3::forward), 30.0f + 1e-3f);
        EXPECT_LE(std::hypot(p.position.x, p.position.y), 0.5f + 1e-4f);
        EXPECT_NEAR(p.position.z, 0.0f, 1e-6f);
    }
}

TEST(ParticleEffect, OverLifetimeColourAndSizeFollowTheParticlesAge) {
    TestWorld world;
    auto& e = Effect(world);
    e.main.startColor = {1, 1, 1, 1};
    e.main.startSize = 2.0f;
    e.colorOverLifetime.enabled = true;
    e.colorOverLifetime.color = engine::Gradient::Linear({1, 0, 0, 1}, {0, 0, 1, 0});
    e.sizeOverLifetime.enabled = true;
    e.sizeOverLifetime.size = engine::LinearCurve::Linear(1.0f, 0.0f);
    // The particle is built by hand and the effect never plays; colour and size are worked out
    // from the particle and the effect settings alone. Age 0.5 of lifetime 2 is a quarter of the
    // way: red to blue gives (0.75, 0, 0.25), alpha falls to 0.75, and size is 2 * 0.75 = 1.5.
    engine::Particle p;
    p.startColor = e.main.startColor;
    p.startSize = 2.0f;
    p.lifetime = 2.0f;
    p.age = 0.5f;
    EXPECT_TRUE(e.ParticleColor(p) == engine::Color(0.75f, 0, 0.25f, 0.75f)) << e.ParticleColor(p).ToString();
    EXPECT_FLOAT_EQ(e.ParticleSize(p), 1.5f);
}

TEST(ParticleEffect, TheSameScriptGivesTheSameParticles) {
    auto run = [] {
        TestWorld world;
        auto& e = Effect(world);
        e.main.startSpeed = {1.0f, 4.0f};
        e.main.startLifetime = {0.5f, 2.0f};
        e.main.loop = true;
        e.emission.rateOverTime = 40.0f;
        e.shape.shapeType = engine::ParticleShapeType::Sphere;
        e.gameObject().SetActive(true);
        world.StepSeconds(1.5);
        return e.particles();
    };
    const auto a = run();
    const auto b = run();
    // Equal sizes keep the index valid in both lists, and a list with something in it keeps the
    // loop from passing without a comparison.
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    // Exact equality is deliberate, as a tolerance would hide small differences between the runs.
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_TRUE(a[i].position.ExactlyEquals(b[i].position));
}
