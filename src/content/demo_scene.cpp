/*
 * Creates the objects of the render demo in the given context and returns handles to the ones
 * worth looking at later. The plain shapes come from PrimitiveObject and LitMaterial, while the
 * camera, sun, burst, conveyor and comet are put together here component by component. Once built,
 * the scene runs without further calls: behaviours attached to the objects drive the dissolve, the
 * belt and the comet, and the burst loops. The objects belong to the context, so the returned
 * struct may be dropped without ending the scene.
 */
#include "content/demo_scene.h"

#include <memory>
#include <string>

#include "content/demo_dissolve.h"
#include "content/demo_orbit.h"
#include "content/demo_shapes.h"
#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "platform/render/primitives.h"
#include "platform/render/render_scene.h"
#include "platform/render/texture.h"
#include "props/conveyor_uv.h"
#include "props/trail_render.h"

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;
using engine::PrimitiveType;
using engine::Vector3;

RenderDemo BuildRenderDemo(engine::EngineContext& context) {
    RenderDemo demo;
    // This sets the context's shared RenderScene, so it changes the ambient light of anything else
    // drawn in that context too.
    context.Service<engine::RenderScene>().ambientLight = {0.36f, 0.38f, 0.44f, 1.0f};

    GameObject& cameraObject = context.CreateObject("Main Camera");
    cameraObject.SetTag(std::string(engine::Camera::kMainCameraTag));
    cameraObject.transform().SetPosition({0.0f, 6.0f, -7.0f});
    // The position has to be set first, because the direction is worked out from it: a drop of 5.4
    // over 9.6 forward looks down by about 29 degrees.
    cameraObject.transform().LookAt(Vector3{0.0f, 0.6f, 2.6f});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetFieldOfView(50.0f);
    camera.SetClipPlanes(0.3f, 100.0f);
    camera.SetBackgroundColor({0.55f, 0.72f, 0.90f, 1.0f});
    demo.camera = camera;

    GameObject& sunObject = context.CreateObject("Sun");
    sunObject.transform().SetEulerAngles({45.0f, 70.0f, 0.0f});
    auto& sun = sunObject.AddComponent<engine::Light>();
    sun.color = {1.0f, 0.97f, 0.9f, 1.0f};
    sun.shadowDistance = 30.0f;
    demo.sun = sun;

    demo.ground = PrimitiveObject(context, "Ground", PrimitiveType::Plane, Vector3::zero, {3.0f, 1.0f, 3.0f},
                                  LitMaterial("Ground", {0.50f, 0.58f, 0.42f, 1.0f}));
    // Nothing lies beneath the ground for its shadow to fall on; it still receives the shadows of
    // the others.
    demo.ground->castShadows = false;
    // Heights are chosen to rest the shapes on the ground at y = 0: this box is 1.2 high, so its
    // centre is at 0.6.
    demo.box = PrimitiveObject(context, "Box", PrimitiveType::Box, {-1.6f, 0.6f, 1.5f}, Vector3::one * 1.2f,
                               LitMaterial("Box", {0.92f, 0.55f, 0.25f, 1.0f}));
    demo.sphere = PrimitiveObject(context, "Sphere", PrimitiveType::Sphere, {0.2f, 0.6f, 3.2f}, Vector3::one * 1.2f,
                                  LitMaterial("Sphere", {0.30f, 0.50f, 0.90f, 1.0f}));
    // The capsule, cylinder and cone are scenery: their renderers are not kept in the returned
    // struct.
    PrimitiveObject(context, "Capsule", PrimitiveType::Capsule, {1.6f, 1.0f, 1.8f}, Vector3::one,
                    LitMaterial("Capsule", {0.85f, 0.30f, 0.30f, 1.0f}));
    PrimitiveObject(context, "Cylinder", PrimitiveType::Cylinder, {-1.4f, 0.5f, 5.0f}, {1.0f, 0.5f, 1.0f},
                    LitMaterial("Cylinder", {0.95f, 0.85f, 0.30f, 1.0f}));
    PrimitiveObject(context, "Cone", PrimitiveType::Cone, {1.5f, 0.5f, 5.4f}, Vector3::one,
                    LitMaterial("Cone", {0.65f, 0.40f, 0.85f, 1.0f}));

    // Made by hand because LitMaterial always picks the "Lit" shader and this box needs "Dissolve"
    // and its edge colour.
    auto dissolve = std::make_shared<Material>("Dissolve", "Dissolving");
    dissolve->SetColor("_BaseColor", {0.85f, 0.85f, 0.90f, 1.0f});
    dissolve->SetColor("_EdgeColor", {1.0f, 0.5f, 0.1f, 1.0f});
    demo.dissolving =
        PrimitiveObject(context, "Dissolving", PrimitiveType::Box, {-0.1f, 0.5f, 7.0f}, Vector3::one, dissolve);
    auto& eater = demo.dissolving->gameObject().AddComponent<DemoDissolve>();
    // The same material goes to the renderer and to DemoDissolve, which writes "_Dissolve" into it
    // frame by frame. It is not shared with another object, so only this box is eaten away.
    eater.material = dissolve;

    GameObject& burstObject = context.CreateObject("Burst");
    burstObject.transform().SetPosition({0.3f, 0.3f, 0.0f});
    auto& burst = burstObject.AddComponent<engine::ParticleEffect>();
    burst.main.duration = 2.0f;
    burst.main.loop = true;
    burst.main.startLifetime = {0.8f, 1.3f};
    burst.main.startSpeed = {2.0f, 3.5f};
    burst.main.startSize = {0.15f, 0.3f};
    burst.main.gravityModifier = 0.5f;
    burst.main.simulationSpace = engine::ParticleSimulationSpace::World;
    burst.emission.rateOverTime = 0.0f;
    // Forty particles at the start of each 2 s loop and none in between. The longest lives 1.3 s,
    // so one burst has died out before the next begins.
    burst.emission.bursts = {{0.0f, 40}};
    burst.shape.shapeType = engine::ParticleShapeType::Sphere;
    burst.shape.radius = 0.2f;
    burst.colorOverLifetime.enabled = true;
    burst.colorOverLifetime.color.SetKeys({{{1.0f, 0.95f, 0.4f, 1.0f}, 0.0f}, {{1.0f, 0.3f, 0.1f, 1.0f}, 1.0f}},
                                          {{1.0f, 0.0f}, {0.0f, 1.0f}});
    burst.sizeOverLifetime.enabled = true;
    burst.sizeOverLifetime.size = engine::LinearCurve::Linear(1.0f, 0.3f);
    // Started only after everything is set, so the first burst already has these values.
    burst.Play();
    demo.burst = burst;

    GameObject& conveyorObject = context.CreateObject("Conveyor");
    auto& line = conveyorObject.AddComponent<engine::LineRenderer>();
    // The path lies 0.05 above the ground plane; at the same height the two surfaces would flicker
    // through each other.
    const Vector3 path[] = {{-3.0f, 0.05f, -1.6f}, {-1.2f, 0.05f, -2.3f}, {0.6f, 0.05f, -1.9f}, {3.0f, 0.05f, -2.6f}};
    line.SetPositions(path);
    line.startWidth = line.endWidth = 0.35f;
    // Tiling repeats the stripes along the line, where stretching would spread one copy of the
    // texture over its whole length.
    line.textureMode = engine::LineTextureMode::Tile;
    auto belt = std::make_shared<Material>("Sprites/Default", "Conveyor");
    belt->SetTexture("_BaseMap", engine::Texture::Stripes(64, 2, {0.2f, 0.2f, 0.22f, 1.0f}, {0.95f, 0.8f, 0.2f, 1.0f}));
    line.SetMaterial(belt);
    conveyorObject.AddComponent<Conveyor_UV>().speed = 1.5f;
    demo.conveyor = line;

    GameObject& comet = context.CreateObject("Comet");
    auto& orbit = comet.AddComponent<DemoOrbit>();
    orbit.centre = {0.0f, 1.8f, 3.0f};
    orbit.radius = 2.4f;
    // This is the place DemoOrbit computes for angle 0: (2.4, 1.8, 3.0). Starting there, before
    // the trail is added, avoids a jump from the origin that the trail would draw as a streak.
    comet.transform().SetPosition(orbit.centre + Vector3::right * orbit.radius);
    auto& head = comet.AddComponent<MeshRenderer>();
    head.mesh = engine::Primitives::Get(PrimitiveType::Sphere);
    auto glow = std::make_shared<Material>("Unlit", "Comet");
    glow->SetColor("_BaseColor", {0.8f, 1.0f, 1.0f, 1.0f});
    head.SetMaterial(glow);
    comet.transform().SetLocalScale(Vector3::one * 0.3f);
    auto& trail = comet.AddComponent<engine::TrailRenderer>();
    trail.time = 1.0f;
    trail.startWidth = 0.25f;
    trail.endWidth = 0.0f;
    // TrailRender, the behaviour from props, is a different type from engine::TrailRenderer above:
    // the colours are set on the former, the time and widths on the latter.
    auto& look = comet.AddComponent<TrailRender>();
    look.startColor = engine::Color::cyan;
    look.endColor = engine::Color::magenta;
    demo.trail = trail;
    return demo;
}
