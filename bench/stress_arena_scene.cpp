/*
 * Builds the whole arena in the constructor, then steps it by fixed frames and times them.
 * Construction runs in dependency order: the director exists first because the chasers are set up
 * with it, and it gets its lists and the money text last, when everything it refers to has been
 * made. Run warms the arena up, then compares running totals from before and after the measured
 * frames. Handlers around the physics step add its time to a total kept for the arena's whole
 * life.
 */
#include "stress_arena_scene.h"

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/nav/collider_nav_geometry.h"
#include "platform/nav/path_agent.h"
#include "platform/nav/path_finder.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_mover.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/texture.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "stress_arena_bodies.h"
#include "stress_arena_chaser.h"
#include "stress_arena_layout.h"
#include "stress_arena_player.h"
#include "stress_arena_spin.h"
#include "support/allocation_counter.h"
#include "support/frame_times.h"

namespace stress_arena {

namespace {

using engine::Vector3;

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The fixed seed lets the random draws repeat from run to run, as long as the order in which they
// are made stays the same.
engine::EngineOptions Options() {
    engine::EngineOptions options;
    options.sceneName = "StressArena";
    options.randomSeed = kSeed;
    return options;
}

// Which layers meet: chasers the world, each other, breakables (and the darts that sense them); the player the
// world and breakables; ragdoll bodies and pieces the world, breakables and each other.
void SetLayers(engine::PhysicsWorld& physics) {
    // Every pair from this list is switched off first, so two of these layers meet only if paired
    // below; a new layer has to be added here too.
    const int layers[] = {kGroundLayer, kWorldLayer, kBreakableLayer, kChaserLayer, kPlayerLayer, kDebrisLayer, kDartLayer};
    for (int a : layers)
        for (int b : layers) physics.IgnoreLayerCollision(a, b, true);
    const auto meet = [&physics](int a, int b) { physics.IgnoreLayerCollision(a, b, false); };
    for (int solid : {kGroundLayer, kWorldLayer, kBreakableLayer}) {
        for (int other : {kGroundLayer, kWorldLayer, kBreakableLayer, kChaserLayer, kPlayerLayer, kDebrisLayer})
            meet(solid, other);
    }
    meet(kChaserLayer, kChaserLayer);
    meet(kDebrisLayer, kDebrisLayer);
    // Darts meet chasers alone, so they fly through walls and crates.
    meet(kDartLayer, kChaserLayer);
}

engine::GameObject& StaticBox(engine::EngineContext& context, const char* name, int layer, const Vector3& centre,
                              const Vector3& size) {
    engine::GameObject& box = context.CreateObject(name);
    box.SetLayer(layer);
    box.transform().SetPosition(centre);
    box.AddComponent<engine::BoxCollider>(size);
    return box;
}

}  // namespace

// Both handlers hold `this`, so the arena must stay at the address where it was built.
StressArena::StressArena() : context_(Options()) {
    context_.time().SetFixedDeltaTime(kPhysicsStep);
    context_.Service<engine::Screen>().Set(540, 960);
    // Physics time: from the first Simulation handler to the one after the physics world's own.
    context_.AddPhaseHandler(engine::FramePhase::Simulation, [this] { stepStarted_ = Now(); });
    // The physics world has to be asked for between the two registrations, so that its own handler
    // runs after the start time is taken and before the time is added up.
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(context_);
    context_.AddPhaseHandler(engine::FramePhase::Simulation, [this] { physicsSeconds_ += Now() - stepStarted_; });
    SetLayers(physics);

    engine::GameObject& directorObject = context_.CreateObject("Director");
    director_ = directorObject.AddComponent<ArenaDirector>();
    BuildWorld();
    BuildPlayer();
    BuildChasers();
    BuildBreakables();
    BuildCoins();
    BuildCanvas();
}

void StressArena::BuildWorld() {
    // One metre thick and centred half a metre down, so its top lies at height 0.
    StaticBox(context_, "Ground", kGroundLayer, {0, -0.5f, 0}, {2 * kHalfExtent, 1, 2 * kHalfExtent});
    // 20 - 0.25 = 19.75 m, which sets the walls' outer faces flush with the ground's edge.
    const float wallAt = kHalfExtent - kWallThickness * 0.5f;
    const float y = kWallHeight * 0.5f;
    StaticBox(context_, "Wall", kWorldLayer, {wallAt, y, 0}, {kWallThickness, kWallHeight, 2 * kHalfExtent});
    StaticBox(context_, "Wall", kWorldLayer, {-wallAt, y, 0}, {kWallThickness, kWallHeight, 2 * kHalfExtent});
    StaticBox(context_, "Wall", kWorldLayer, {0, y, wallAt}, {2 * kHalfExtent, kWallHeight, kWallThickness});
    StaticBox(context_, "Wall", kWorldLayer, {0, y, -wallAt}, {2 * kHalfExtent, kWallHeight, kWallThickness});
    for (int i = -2; i <= 2; ++i)
        for (int j = -2; j <= 2; ++j) {
            // The middle of the 5 x 5 grid stays open, which leaves 24 crates.
            if (i == 0 && j == 0) continue;
            const Vector3 at{static_cast<float>(i) * kCrateSpacing, 0.5f, static_cast<float>(j) * kCrateSpacing};
            StaticBox(context_, "Crate", kWorldLayer, at, Vector3::one);
            fixedCrates_.push_back(at);
        }

    auto& finder = context_.Service<engine::PathFinder>();
    engine::NavSettings settings;
    settings.agentRadius = 0.4f;
    settings.agentHeight = kCharacterHeight;
    settings.maxClimb = 0.3f;
    settings.cellSize = 0.2f;
    finder.SetSettings(settings);
    // The mask names the ground layer alone, so walls and crates are no part of the geometry
    // scanned. The settings and the ground must both be in place before Scan.
    finder.UseGeometrySource<engine::ColliderNavGeometry>(1u << kGroundLayer);
    finder.Scan();
}

// Kept inactive while the parts are added, so the player does not run half built. The mover goes
// on before ArenaPlayer, whose OnCreate looks it up.
void StressArena::BuildPlayer() {
    engine::GameObject& player = context_.CreateObject("Player");
    player.SetActive(false);
    player.SetLayer(kPlayerLayer);
    player.transform().SetPosition({kPlayerCircle, 0.05f, 0});
    player.AddComponent<engine::CharacterMover>(kPlayerRadius, kCharacterHeight, Vector3{0, kCharacterHeight * 0.5f, 0});
    AddFigure(player);
    player.AddComponent<engine::Animator>().SetController(MakeRunnerController());
    player.AddComponent<ArenaPlayer>();
    player.SetActive(true);
    player_ = player.transform();
}

void StressArena::BuildChasers() {
    ArenaDirector& director = *director_.Get();
    const auto controller = MakeChaserController();
    for (int i = 0; i < kChasers; ++i) {
        engine::GameObject& chaser = context_.CreateObject("Chaser");
        chaser.SetActive(false);
        chaser.SetLayer(kChaserLayer);
        chaser.transform().SetPosition(director.RingSpot());
        chaser.AddComponent<engine::CapsuleCollider>(kChaserRadius, kCharacterHeight, 1,
                                                     Vector3{0, kCharacterHeight * 0.5f, 0});
        chaser.AddComponent<engine::RigidBody>(70.0f).SetKinematic(true);
        auto& agent = chaser.AddComponent<engine::PathAgent>();
        agent.SetRadius(kChaserRadius);
        agent.SetHeight(kCharacterHeight);
        agent.SetMaxSpeed(kChaserSpeed);
        agent.SetAvoidance(true);
        AddFigure(chaser);
        chaser.AddComponent<engine::Animator>().SetController(controller);
        auto& behaviour = chaser.AddComponent<ArenaChaser>();
        // Spreads the first plans evenly over 0.25 s, 5 ms apart: chaser 25 waits 0.125 s. With
        // equal delays all 50 would plan in the same frame, again and again.
        behaviour.Setup(director, kReplanSeconds * static_cast<float>(i) / kChasers);
        director.AddChaser(behaviour);
        chaser.SetActive(true);
        chasers_.emplace_back(chaser);
    }
}

void StressArena::BuildBreakables() {
    // Made out of the way; they take their spots once the director knows everything they must keep clear of.
    for (int i = 0; i < kBreakables; ++i)
        breakables_.emplace_back(StaticBox(context_, "Breakable", kBreakableLayer, {0, -50.0f, 0}, Vector3::one));
}

void StressArena::BuildCoins() {
    for (int i = 0; i < kCoins; ++i) {
        // 30 coins stand 12 degrees apart on a 4 m circle; they get no collider, so they add tween
        // and spin work but no contacts.
        const float angle = 6.2831853f * static_cast<float>(i) / kCoins;
        engine::GameObject& coin = context_.CreateObject("Coin");
        coin.transform().SetPosition({kCoinCircle * std::cos(angle), 0.5f, kCoinCircle * std::sin(angle)});
        engine::TweenPositionAxis(coin.transform(), engine::Axis::Y, 1.0f, 1.0f)
            .SetEase(engine::Ease::OutQuad)
            .SetLoops(-1, engine::LoopType::Yoyo);
        coin.AddComponent<ArenaSpin>();
    }
}

// Has to be the last build step, because it also hands the director its data and the money text is
// made here.
void StressArena::BuildCanvas() {
    engine::GameObject& canvas = context_.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto sprite = std::make_shared<engine::Sprite>("Icon", engine::SpriteShape::Texture, engine::Vector2{32, 32});
    // 32 x 32 pixels of 4 bytes each; the icons all share this one texture through the sprite.
    sprite->texture = std::make_shared<engine::Texture>(32, 32, std::vector<std::uint8_t>(32 * 32 * 4, 200), "Icon");
    for (int i = 0; i < kUiImages; ++i) {
        engine::GameObject& icon = context_.CreateObject("Icon", &canvas.transform());
        // Five columns and four rows, 120 apart: icon 7 falls in column 2 of row 1, at (0, 580).
        const engine::Vector2 at{static_cast<float>(i % 5) * 120.0f - 240.0f, 700.0f - static_cast<float>(i / 5) * 120.0f};
        icon.AddComponent<engine::RectTransform>().Place({0.5f, 0.5f}, {96.0f, 96.0f}, at);
        icon.AddComponent<engine::Image>().sprite = sprite;
    }
    engine::Text* money = nullptr;
    const char* labels[kUiTexts] = {"0", "Level 21", "Chasers 50", "Darts", "Crates"};
    for (int i = 0; i < kUiTexts; ++i) {
        engine::GameObject& label = context_.CreateObject("Label", &canvas.transform());
        label.AddComponent<engine::RectTransform>().Place({0.5f, 0.5f}, {400.0f, 60.0f},
                                                         {0.0f, 100.0f - static_cast<float>(i) * 80.0f});
        auto& text = label.AddComponent<engine::Text>();
        text.text = labels[i];
        text.fontSize = 40.0f;
        // The director rewrites this first label; kUiTexts must stay above zero, or `money` is
        // still null when it is dereferenced below.
        if (i == 0) money = &text;
    }
    ArenaDirector& director = *director_.Get();
    director.Setup(*player_.Get(), fixedCrates_, breakables_, *money);
    // Comes after Setup, since the search for a free spot reads the lists stored there. Crates
    // already placed keep their surroundings clear for the next, while those still parked below
    // ground block the 2 m around x = z = 0.
    for (std::size_t i = 0; i < breakables_.size(); ++i) director.PlaceBreakable(i);
}

void StressArena::Frame() { context_.Frame(kFrameSeconds); }

const ArenaCounts& StressArena::counts() const { return director_.Get()->counts(); }

int StressArena::liveChasers() const {
    int live = 0;
    for (const auto& handle : chasers_)
        if (const engine::GameObject* chaser = handle.Get(); chaser && chaser->activeInHierarchy()) ++live;
    return live;
}

ArenaRun StressArena::Run(int warmup, int frames) {
    // Gives the debris and dart pools time to grow, so that their building weighs less on the
    // measured frames.
    for (int i = 0; i < warmup; ++i) Frame();
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(context_);
    bench_support::FrameTimes times(static_cast<std::size_t>(frames));
    // A copy, since counts() refers to the live figures, which go on changing.
    const ArenaCounts start = counts();
    const double physicsStart = physicsSeconds_;
    double dynamicSum = 0.0;
    double bodySum = 0.0;
    int fewest = kChasers;
    // Read after `times` is built, so that its construction is not charged to the frames.
    const std::size_t allocationsBefore = bench_support::AllocationCount();
    for (int i = 0; i < frames; ++i) {
        const double t0 = Now();
        Frame();
        // The time is taken before the tallies below, so they stay out of the frame's figure.
        times.Add(Now() - t0);
        dynamicSum += counts().liveDebrisBodies;
        bodySum += static_cast<double>(physics.bodyCount());
        const int live = liveChasers();
        if (live < fewest) fewest = live;
    }
    const std::size_t allocations = bench_support::AllocationCount() - allocationsBefore;
    // Arena time, not clock time: 3600 frames are 60 s, so the rates do not depend on how fast the
    // frames ran. `frames` must be above zero, as the averages divide by it.
    const double seconds = frames * kFrameSeconds;
    ArenaRun run;
    run.medianMs = times.MedianMs();
    run.p99Ms = times.P99Ms();
    run.maxMs = times.MaxMs();
    run.physicsMsPerFrame = (physicsSeconds_ - physicsStart) * 1000.0 / frames;
    run.averageDynamicBodies = dynamicSum / frames;
    run.averageBodies = bodySum / frames;
    run.deathsPerSecond = static_cast<double>(counts().deaths - start.deaths) / seconds;
    run.breaksPerSecond = static_cast<double>(counts().breaks - start.breaks) / seconds;
    run.dartsPerSecond = static_cast<double>(counts().darts - start.darts) / seconds;
    run.fewestChasers = fewest;
    run.allocationsPerFrame = static_cast<double>(allocations) / frames;
    run.peakResidentMb = bench_support::PeakResidentMb();
    return run;
}

}  // namespace stress_arena
