#pragma once

#include "platform/core/engine_context.h"
#include "platform/core/handle.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/trail_renderer.h"

// The pieces of the render demo that a viewer (or a test) may want to look at.
struct RenderDemo {
    engine::Handle<engine::Camera> camera;
    engine::Handle<engine::Light> sun;
    engine::Handle<engine::MeshRenderer> ground;
    engine::Handle<engine::MeshRenderer> box;
    engine::Handle<engine::MeshRenderer> sphere;
    engine::Handle<engine::MeshRenderer> dissolving;
    engine::Handle<engine::ParticleEffect> burst;
    engine::Handle<engine::LineRenderer> conveyor;
    engine::Handle<engine::TrailRenderer> trail;
};

// Builds, in code, a scene that shows the renderer at work: a lit ground with shadows, the primitive shapes in
// several colours, a dissolving box, a repeating particle burst, a scrolling conveyor line and a comet with a
// fading trail, seen by the main camera.
RenderDemo BuildRenderDemo(engine::EngineContext& context);
