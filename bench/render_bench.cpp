// The CPU cost of submitting one frame of a prop-filled level to OpenGL, with the draw calls it takes: 400 mesh
// renderers over 20 meshes and 10 materials, a shadowing sun and 5 particle systems.
// It runs on an offscreen Mesa context with Mesa's no-op driver underneath (GALLIUM_NOOP=1, unless set
// otherwise), so the time is the engine's work plus the GL driver's state handling, without the software
// rasterizer's shading, which on a real GPU happens elsewhere. GALLIUM_NOOP=0 measures the full software frame.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/window.h"
#include "platform/core/engine_context.h"
#include "platform/core/screen.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/primitives.h"
#include "platform/render/render_system.h"
#include "support/allocation_counter.h"
#include "support/offscreen_window.h"

namespace {

using engine::PrimitiveType;

// 20 different meshes: the seven shapes at several levels of detail.
std::vector<std::shared_ptr<engine::Mesh>> Meshes() {
    const PrimitiveType round[] = {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder,
                                   PrimitiveType::Cone};
    std::vector<std::shared_ptr<engine::Mesh>> out;
    for (PrimitiveType t : {PrimitiveType::Box, PrimitiveType::Quad}) out.push_back(engine::Primitives::Create(t));
    out.push_back(engine::Primitives::Create(PrimitiveType::Plane, 2));
    out.push_back(engine::Primitives::Create(PrimitiveType::Plane, 4));
    for (int detail : {8, 12, 16, 24})
        for (PrimitiveType t : round) out.push_back(engine::Primitives::Create(t, detail));
    return out;
}

// With `mixed`, every mesh appears with every material it can (200 pairs); otherwise each mesh keeps one
// material, as props of a level usually do (20 pairs).
struct Level {
    engine::EngineContext context;

    Level(const engine::Window& window, bool mixed) {
        context.Service<engine::Screen>().Set(window.pixelWidth(), window.pixelHeight());
        context.Service<engine::RenderSystem>();
        const auto meshes = Meshes();
        std::vector<std::shared_ptr<engine::Material>> materials;
        for (int i = 0; i < 10; ++i) {
            auto m = std::make_shared<engine::Material>("Lit", "M" + std::to_string(i));
            m->SetColor("_BaseColor",
                        {0.3f + 0.07f * static_cast<float>(i), 0.5f, 0.8f - 0.05f * static_cast<float>(i), 1});
            materials.push_back(m);
        }
        for (int i = 0; i < 400; ++i) {
            engine::GameObject& o = context.CreateObject("Prop");
            o.transform().SetPosition({static_cast<float>(i % 20) - 9.5f, 0.5f, static_cast<float>(i / 20) * 1.5f});
            o.transform().SetLocalScale(engine::Vector3::one * 0.6f);
            auto& r = o.AddComponent<engine::MeshRenderer>();
            const int mesh = i % 20;
            r.mesh = meshes[static_cast<std::size_t>(mesh)];
            r.SetMaterial(materials[static_cast<std::size_t>(mixed ? (i / 20) % 10 : mesh % 10)]);
        }
        for (int i = 0; i < 5; ++i) {
            engine::GameObject& o = context.CreateObject("Sparks");
            o.transform().SetPosition({static_cast<float>(i) * 3.0f - 6.0f, 1.0f, 10.0f});
            auto& e = o.AddComponent<engine::ParticleEffect>();
            e.main.loop = true;
            e.main.startLifetime = 1.0f;
            e.main.startSize = 0.2f;
            e.main.startSpeed = 2.0f;
            e.emission.rateOverTime = 60.0f;
        }
        engine::GameObject& sun = context.CreateObject("Sun");
        sun.transform().SetEulerAngles({50, 30, 0});
        sun.AddComponent<engine::Light>();
        engine::GameObject& eye = context.CreateObject("Main Camera");
        eye.SetTag("MainCamera");
        eye.transform().SetPosition({0, 18, -14});
        eye.transform().LookAt(engine::Vector3{0, 0, 14});
        eye.AddComponent<engine::Camera>().SetClipPlanes(0.3f, 100.0f);
        for (int i = 0; i < 60; ++i) context.Frame(1.0 / 60.0);  // warm: buffers sized, particles flowing
        glFinish();
    }
};

void BM_SubmitFrame(benchmark::State& state) {
    auto window = bench_support::OpenOffscreenWindow();
    if (!window) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    {
        Level level(*window, state.range(0) != 0);
        const std::size_t before = bench_support::AllocationCount();
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            level.context.Frame(1.0 / 60.0);
            const auto end = std::chrono::steady_clock::now();
            state.SetIterationTime(std::chrono::duration<double>(end - start).count());
            glFinish();
        }
        const auto& stats = level.context.Service<engine::RenderSystem>().stats();
        state.counters["draw_calls"] = stats.drawCalls;
        state.counters["shadow_draw_calls"] = stats.shadowDrawCalls;
        state.counters["meshes_drawn"] = stats.meshesDrawn;
        state.counters["allocs_per_frame"] = benchmark::Counter(
            static_cast<double>(bench_support::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    }
}
BENCHMARK(BM_SubmitFrame)->ArgName("mixed")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
