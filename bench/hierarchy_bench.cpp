// The engine's own work per frame over a scene of 2,000 objects in hierarchies four deep, 5% of which move each
// frame: the frame loop with its physics step (every object has a static box collider), then what the renderer
// does on the CPU for one camera (the shadow casters' list and the camera's draw list). No behaviours run; the
// benchmark itself moves the objects, at every depth in turn, between frames.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/engine_context.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/render/render_scene.h"
#include "platform/render/render_view.h"
#include "platform/render/shadow_fit.h"
#include "support/allocation_counter.h"

namespace {

constexpr int kChains = 500;
constexpr int kDepth = 4;
constexpr int kMovedPerFrame = kChains * kDepth / 20;
constexpr float kFrame = 0.02f;  // one physics step per frame

class HierarchyScene {
public:
    HierarchyScene() {
        const auto mesh = engine::Primitives::Create(engine::PrimitiveType::Box);
        const auto material = std::make_shared<engine::Material>("Lit", "Prop");
        for (int chain = 0; chain < kChains; ++chain) {
            engine::Transform* parent = nullptr;
            for (int depth = 0; depth < kDepth; ++depth) {
                engine::GameObject& o = context_.CreateObject("Part", parent);
                engine::Transform& t = o.transform();
                if (depth == 0) {
                    t.SetLocalPosition(
                        {static_cast<float>(chain % 25) * 3.0f - 36.0f, 0.5f, static_cast<float>(chain / 25) * 3.0f});
                } else {
                    t.SetLocalPosition({0.4f, 0.8f, 0.0f});
                    t.SetLocalEulerAngles({0.0f, 20.0f * static_cast<float>(depth), 0.0f});
                    t.SetLocalScale(engine::Vector3::one * 0.8f);
                }
                auto& r = o.AddComponent<engine::MeshRenderer>();
                r.mesh = mesh;
                r.SetMaterial(material);
                o.AddComponent<engine::BoxCollider>(engine::Vector3{0.5f, 0.5f, 0.5f});
                parts_.push_back(&t);
                parent = &t;
            }
        }
        engine::GameObject& sun = context_.CreateObject("Sun");
        sun.transform().SetEulerAngles({50, 30, 0});
        sun.AddComponent<engine::Light>();
        engine::GameObject& eye = context_.CreateObject("Main Camera");
        eye.SetTag("MainCamera");
        eye.transform().SetPosition({0, 30, -20});
        eye.transform().LookAt(engine::Vector3{0, 0, 30});
        camera_ = &eye.AddComponent<engine::Camera>();
        camera_->SetClipPlanes(0.3f, 150.0f);
        for (int i = 0; i < 10; ++i) Frame();  // warm: lists sized, the physics world settled
    }

    // Moves the next 5% of the objects (by creation order, so every depth takes its turn), then runs a frame.
    void Frame() {
        for (int i = 0; i < kMovedPerFrame; ++i) {
            engine::Transform& t = *parts_[next_];
            next_ = (next_ + 1) % parts_.size();
            const engine::Vector3 p = t.localPosition();
            t.SetLocalPosition({p.x, p.y, p.z + (++frame_ % 2 == 0 ? 0.01f : -0.01f)});
        }
        context_.Frame(kFrame);
        const engine::RenderScene& scene = context_.Service<engine::RenderScene>();
        const engine::Light* sun = scene.mainLight();
        const engine::ShadowFit fit = engine::ShadowFit::Around(*camera_, sun->direction(), sun->shadowDistance, 2048);
        list_.BuildShadowCasters(scene, fit.viewProjection);
        list_.Build(scene, engine::RenderView::FromCamera(*camera_));
        benchmark::DoNotOptimize(list_.instances().data());
    }

    engine::EngineContext& context() { return context_; }
    std::size_t drawn() const { return list_.instances().size(); }

private:
    engine::EngineContext context_;
    engine::DrawList list_;
    std::vector<engine::Transform*> parts_;  // the benchmark's own objects, alive for its whole run
    engine::Camera* camera_ = nullptr;
    std::size_t next_ = 0;
    unsigned frame_ = 0;
};

void BM_HierarchyFrame(benchmark::State& state) {
    HierarchyScene scene;
    const std::size_t before = bench_support::AllocationCount();
    for (auto _ : state) scene.Frame();
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(bench_support::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    state.counters["drawn"] = static_cast<double>(scene.drawn());
    state.counters["colliders"] = static_cast<double>(engine::PhysicsWorld::Of(scene.context()).colliderCount());
}
BENCHMARK(BM_HierarchyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
