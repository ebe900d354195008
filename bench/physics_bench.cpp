// 200 dynamic boxes falling through 50 triggers and settling on a ground for 250 steps: our physics
// layer (stepped by the frame loop, with transform sync, pose write-back and contact delivery) against the
// same world stepped with Bullet directly. Both run in each iteration, in alternating order.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "platform/core/engine_context.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace {

constexpr int kBoxes = 200;
constexpr int kTriggers = 50;
constexpr int kSteps = 250;
// Seconds per step: the 250 steps cover 5 seconds of simulated time.
constexpr float kStep = 0.02f;

struct Placement {
    engine::Vector3 position;
    engine::Quaternion rotation;
};

// The starting state both scenes are built from. Sizes are full extents, so the Bullet side halves
// them for its shapes.
struct Layout {
    std::vector<Placement> boxes;
    std::vector<engine::Vector3> triggers;
    engine::Vector3 triggerSize{1.2f, 0.4f, 1.2f};
    engine::Vector3 groundSize{60.0f, 1.0f, 60.0f};
    // With a height of 1 and its centre at -0.5, the ground has its top face at y = 0.
    engine::Vector3 groundPosition{0.0f, -0.5f, 0.0f};

    Layout() {
        // The fixed seed gives the same tilts on each run, so results can be compared between
        // runs.
        std::mt19937 random(12345);
        std::uniform_real_distribution<float> tilt(-20.0f, 20.0f);
        // Two layers of 10 x 10 boxes, 1.5 apart. For example i = 137 gives x = 7 * 1.5 - 6.75 =
        // 3.75, z = 3 * 1.5 - 6.75 = -2.25 and y = 3 + 1.6 = 4.6.
        for (int i = 0; i < kBoxes; ++i) {
            const float x = static_cast<float>(i % 10) * 1.5f - 6.75f;
            const float z = static_cast<float>((i / 10) % 10) * 1.5f - 6.75f;
            const float y = 3.0f + static_cast<float>(i / 100) * 1.6f;
            boxes.push_back({{x, y, z}, engine::Quaternion::Euler(tilt(random), tilt(random), tilt(random))});
        }
        // Five gates across and ten deep, in the same z rows as the boxes. Each is centred between
        // two box columns: the gate at x = -6 spans -6.6 to -5.4 and so reaches under the boxes at
        // -6.75 and -5.25. At y = 1.5 they lie below the lower layer, so boxes must fall to reach
        // them.
        for (int i = 0; i < kTriggers; ++i)
            triggers.push_back(
                {static_cast<float>(i % 5) * 3.0f - 6.0f, 1.5f, static_cast<float>(i / 5) * 1.5f - 6.75f});
    }
};

const Layout& SharedLayout() {
    static const Layout layout;
    return layout;
}

// Counts trigger entries; no per-frame hooks.
class EntryCounter final : public engine::Behaviour {
public:
    EntryCounter() : Behaviour(false) {}
    // One total for the counters on all gates and in all scenes. It outlives a scene, so the
    // benchmark sets it to zero before its loop.
    static inline long entries = 0;

protected:
    void OnTriggerEnter(engine::Collider&) override { ++entries; }
};

class LayerScene {
public:
    LayerScene() {
        const Layout& layout = SharedLayout();
        engine::GameObject& ground = context_.CreateObject("Ground");
        ground.transform().SetPosition(layout.groundPosition);
        ground.AddComponent<engine::BoxCollider>(layout.groundSize);
        for (const Placement& p : layout.boxes) {
            engine::GameObject& box = context_.CreateObject("Box");
            box.transform().SetPositionAndRotation(p.position, p.rotation);
            box.AddComponent<engine::BoxCollider>();
            box.AddComponent<engine::RigidBody>(1.0f);
        }
        for (const engine::Vector3& at : layout.triggers) {
            engine::GameObject& gate = context_.CreateObject("Gate");
            gate.transform().SetPosition(at);
            gate.AddComponent<engine::BoxCollider>(layout.triggerSize).SetTrigger(true);
            gate.AddComponent<EntryCounter>();
        }
        context_.Frame(0.0);  // the start phase, no step
    }
    void Step() { context_.Frame(kStep); }

private:
    engine::EngineContext context_;
};

class RawScene {
public:
    RawScene() : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
        const Layout& layout = SharedLayout();
        // Set before the bodies are added, because addRigidBody hands the world's gravity to each
        // dynamic body.
        world_.setGravity(btVector3(0, -9.81f, 0));
        // btBoxShape takes half extents: the 60 x 1 x 60 ground becomes 30 x 0.5 x 30.
        groundShape_ = std::make_unique<btBoxShape>(ToBt(layout.groundSize * 0.5f));
        boxShape_ = std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
        triggerShape_ = std::make_unique<btBoxShape>(ToBt(layout.triggerSize * 0.5f));

        AddBody(*groundShape_, 0.0f, btTransform(btQuaternion::getIdentity(), ToBt(layout.groundPosition)));
        for (const Placement& p : layout.boxes) {
            const auto& q = p.rotation;
            AddBody(*boxShape_, 1.0f, btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBt(p.position)));
        }
        for (const engine::Vector3& at : layout.triggers) {
            auto trigger = std::make_unique<btCollisionObject>();
            trigger->setCollisionShape(triggerShape_.get());
            trigger->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(at)));
            // Overlaps are still detected, but the solver applies no forces for them, so boxes
            // fall through.
            trigger->setCollisionFlags(trigger->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            world_.addCollisionObject(trigger.get());
            triggers_.push_back(std::move(trigger));
        }
    }
    // The world holds plain pointers, and the vectors that own the objects are destroyed before
    // it. Everything is therefore taken out first, so the world's destructor does not meet freed
    // objects.
    ~RawScene() {
        for (auto& t : triggers_) world_.removeCollisionObject(t.get());
        for (auto& b : bodies_) world_.removeRigidBody(b.get());
    }
    // With zero substeps Bullet advances by exactly the time given, in one step, without
    // accumulating or interpolating.
    void Step() { world_.stepSimulation(kStep, 0, kStep); }

private:
    static btVector3 ToBt(const engine::Vector3& v) { return {v.x, v.y, v.z}; }

    void AddBody(btCollisionShape& shape, float mass, const btTransform& placed) {
        btVector3 inertia(0, 0, 0);
        // A mass of zero makes a static body in Bullet, and its inertia stays zero as well.
        if (mass > 0.0f) shape.calculateLocalInertia(mass, inertia);
        // No motion state is given, so the starting pose has to come from m_startWorldTransform.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform = placed;
        auto body = std::make_unique<btRigidBody>(info);
        world_.addRigidBody(body.get());
        bodies_.push_back(std::move(body));
    }

    // Declaration order matters: the world is constructed with pointers to the four members before
    // it and must be destroyed ahead of them.
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    std::unique_ptr<btBoxShape> groundShape_;
    std::unique_ptr<btBoxShape> boxShape_;
    std::unique_ptr<btBoxShape> triggerShape_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<std::unique_ptr<btCollisionObject>> triggers_;
};

template <class Scene>
double TimeSettle(Scene& scene) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kSteps; ++i) scene.Step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_SettleLayerVsRawBullet(benchmark::State& state) {
    double layerSeconds = 0.0;
    double rawSeconds = 0.0;
    long runs = 0;
    // The library may call this function several times while it settles on an iteration count, and
    // the static total would carry over.
    EntryCounter::entries = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto layer = std::make_unique<LayerScene>();
        auto raw = std::make_unique<RawScene>();
        state.ResumeTiming();
        // Even runs time the layer first and odd runs the raw scene, so neither always gains from
        // going second.
        if (runs % 2 == 0) {
            layerSeconds += TimeSettle(*layer);
            rawSeconds += TimeSettle(*raw);
        } else {
            rawSeconds += TimeSettle(*raw);
            layerSeconds += TimeSettle(*layer);
        }
        ++runs;
        state.PauseTiming();
        layer.reset();
        raw.reset();
        state.ResumeTiming();
    }
    // Each run takes kSteps steps per scene, so 10 runs make 2500; the factor 1e6 below turns
    // seconds into microseconds.
    const double steps = static_cast<double>(runs) * kSteps;
    state.counters["layer_us_per_step"] = layerSeconds / steps * 1e6;
    state.counters["raw_us_per_step"] = rawSeconds / steps * 1e6;
    state.counters["ratio"] = rawSeconds > 0.0 ? layerSeconds / rawSeconds : 0.0;
    // Entries come from the layer's gates alone; the raw scene counts none.
    state.counters["trigger_entries_per_run"] = static_cast<double>(EntryCounter::entries) / static_cast<double>(runs);
}
// The time reported by the library covers both scenes together; only the counters tell them apart.
BENCHMARK(BM_SettleLayerVsRawBullet)->Unit(benchmark::kMillisecond)->MinTime(5.0);

}  // namespace
