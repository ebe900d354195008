/*
 * Registers builder callbacks for the pooled darts and the wall sparks, and lists the pools that
 * draw on them by the same names. For each dart kind the star mesh and material are made once, at
 * registration, and captured by the callback, so its darts share them while each root gets its own
 * components. DartBody assembles what the darts have in common from a DartLook, and the callback
 * then adds the behaviour and its limits. The names in RegisterDartTemplates and DartPools have to
 * stay in step, since a pool finds its template by name.
 */
#include "content/dart_templates.h"

#include <memory>
#include <string>

#include "content/ninja_shapes.h"
#include "platform/core/engine_context.h"
#include "framework/name_code.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/trail_renderer.h"
#include "player/dart_enemy.h"
#include "player/dart_player.h"
#include "props/base_rotation.h"

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

namespace {

// How one kind of dart looks and weighs.
struct DartLook {
    // Used three times over: as the name of the built mesh, of the material and of its palette
    // texture.
    const char* material;
    const char* shader;
    Color blade;
    Color core;
    Color trail;
    float span;      // tip to tip, metres
    int blades;      // crossing bars, two points each
    float radius;    // of its collider
    float mass;
};

const DartLook kPlayerLook{"DartPlayer", "Unlit", {0.86f, 1.0f, 1.0f, 1.0f}, {0.15f, 0.78f, 1.0f, 1.0f},
                           {0.35f, 0.92f, 1.0f, 1.0f}, 0.55f, 2, 0.15f, kPlayerDartMass};
const DartLook kEnemyLook{"DartEnemy", "Lit", {0.62f, 0.07f, 0.07f, 1.0f}, {0.18f, 0.03f, 0.03f, 1.0f},
                          {0.75f, 0.12f, 0.1f, 1.0f}, 0.5f, 2, 0.15f, kEnemyDartMass};
const DartLook kBiggestLook{"DartEnemyBiggest", "Lit", {0.58f, 0.05f, 0.09f, 1.0f}, {0.42f, 0.12f, 0.55f, 1.0f},
                            {0.7f, 0.15f, 0.45f, 1.0f}, 0.8f, 3, 0.24f, kBiggestDartMass};

// A flat throwing star lying in the x-z plane: crossing bars round a core disc.
std::shared_ptr<engine::Mesh> StarMesh(const DartLook& look) {
    // Two colour slots: the bars use 0 and the core disc 1, the order in which StarMaterial lists
    // its palette colours.
    ShapeMeshBuilder shapes(2);
    for (int i = 0; i < look.blades; ++i) {
        // A bar has a point at both ends, so the yaws need to cover only half a turn: 0 and 90
        // degrees for two blades, 0, 60 and 120 for three.
        const float yaw = 180.0f * static_cast<float>(i) / static_cast<float>(look.blades);
        shapes.Add(PrimitiveType::Box, Vector3::zero, {look.span, 0.035f, look.span * 0.2f}, 0, {0.0f, yaw, 0.0f});
        // A shorter, wider bar sits half a step on from each long one, at 45 degrees for two
        // blades or 30 for three, and fills the gaps near the centre. Its slightly greater
        // thickness keeps its faces out of the plane of the long bar's.
        shapes.Add(PrimitiveType::Box, Vector3::zero, {look.span * 0.72f, 0.04f, look.span * 0.32f}, 0,
                   {0.0f, yaw + 90.0f / static_cast<float>(look.blades), 0.0f});
    }
    shapes.Add(PrimitiveType::Cylinder, Vector3::zero, {look.span * 0.34f, 0.06f, look.span * 0.34f}, 1);
    return shapes.Build(look.material);
}

// The parts every dart has: a solid sphere on a gravity-free rigid body, the spinning star and a streak.
void DartBody(GameObject& root, const DartLook& look, const std::shared_ptr<engine::Mesh>& star,
              const std::shared_ptr<engine::Material>& material) {
    auto& body = root.AddComponent<engine::RigidBody>(look.mass);
    body.SetUseGravity(false);
    // At 24 m/s a physics step of 1/50 s covers 0.48 m, more than the 0.3 m width of the player's
    // dart's collider, so tests at the step positions alone could miss a thin wall.
    body.SetContinuousCollision(true);
    root.AddComponent<engine::SphereCollider>(look.radius);

    // The star hangs on a child so that BaseRotation turns only the picture; the root, which
    // carries the body, the collider and the streak, keeps its heading.
    GameObject& model = root.context().CreateObject("Model", &root.transform());
    auto& renderer = model.AddComponent<engine::MeshRenderer>();
    renderer.mesh = star;
    renderer.SetMaterial(material);
    auto& spin = model.AddComponent<BaseRotation>();
    spin.direction = DirectionEnum::Y;
    spin.speed = 1080.0f;

    auto& streak = root.AddComponent<engine::TrailRenderer>();
    // At 24 m/s, 0.18 s of trail is a streak of about 4.3 m.
    streak.time = 0.18f;
    streak.minVertexDistance = 0.1f;
    streak.startWidth = look.span * 0.6f;
    streak.endWidth = 0.0f;
    streak.castShadows = false;
    // The colour is the same at both ends; the fade comes from the alpha, 0.8 down to 0, along
    // with the width narrowing to nothing.
    streak.colorGradient.SetKeys({{look.trail, 0.0f}, {look.trail, 1.0f}}, {{0.8f, 0.0f}, {0.0f, 1.0f}});
}

std::shared_ptr<engine::Material> StarMaterial(const DartLook& look) {
    auto material = std::make_shared<engine::Material>(look.shader, look.material);
    // Blade first, core second: swapping them would swap the colours of the bars and the disc in
    // StarMesh.
    material->SetTexture("_BaseMap", ShapeMeshBuilder::Palette({look.blade, look.core}, std::string(look.material)));
    return material;
}

// Cyan sparkles shed along the player's dart's flight.
engine::ParticleEffect& Sparkles(GameObject& root) {
    GameObject& o = root.context().CreateObject("Trail", &root.transform());
    auto& e = o.AddComponent<engine::ParticleEffect>();
    e.main.duration = 1.0f;
    e.main.loop = true;
    // The effect does not start by itself when the dart wakes; the returned reference becomes
    // Dart_Player's m_Particle.
    e.main.playOnAwake = false;
    e.main.startLifetime = {0.2f, 0.35f};
    e.main.startSpeed = {0.2f, 0.8f};
    e.main.startSize = {0.12f, 0.22f};
    e.main.startColor = kPlayerLook.trail;
    // Ample room: 50 a second living at most 0.35 s makes about 18 alive at once.
    e.main.maxParticles = 60;
    // In world space the sparkles stay where they were shed instead of travelling along with the
    // dart.
    e.main.simulationSpace = engine::ParticleSimulationSpace::World;
    e.emission.rateOverTime = 50.0f;
    e.shape.shapeType = engine::ParticleShapeType::Sphere;
    e.shape.radius = 0.1f;
    e.colorOverLifetime.enabled = true;
    e.colorOverLifetime.color.SetKeys({{Color::white, 0.0f}, {kPlayerLook.trail, 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    return e;
}

void RegisterPlayerDart(engine::EngineContext& context) {
    auto star = StarMesh(kPlayerLook);
    auto material = StarMaterial(kPlayerLook);
    // The callback outlives this function, so it holds copies of the two shared pointers, and it
    // reaches the engine through root.context() rather than through the context parameter.
    context.templates().Register(std::string(NameCode::PoolDart_Player), [=](GameObject& root) {
        root.SetTag(std::string(NameCode::Dart));
        root.SetLayer(NameCode::LayerPlayer);  // the ninja's own: the two never collide
        DartBody(root, kPlayerLook, star, material);
        auto& dart = root.AddComponent<Dart_Player>();
        dart.maxDistance = kPlayerDartRange;
        dart.damage = 1;
        dart.m_Particle = Sparkles(root);
    });
}

// Shared by both enemy darts, which differ only in name, look and whatever damage is passed.
// Unlike the player's dart, these get no tag or layer here.
void RegisterEnemyDart(engine::EngineContext& context, std::string_view name, const DartLook& look, int damage) {
    auto star = StarMesh(look);
    auto material = StarMaterial(look);
    // Capturing by value copies the DartLook itself although the parameter is a reference, so the
    // callback does not depend on the caller's object.
    context.templates().Register(std::string(name), [=](GameObject& root) {
        DartBody(root, look, star, material);
        auto& dart = root.AddComponent<Dart_Enemy>();
        dart.damage = damage;
        dart.maxDurationTime = 3.0f;
        dart.propType = PropType::EnmeyDart;
    });
}

// Metal sparks struck off a wall, gone within half a second.
void RegisterWallSparks(engine::EngineContext& context) {
    context.templates().Register(std::string(NameCode::PoolDartCollisionPart), [](GameObject& root) {
        auto& e = root.AddComponent<engine::ParticleEffect>();
        e.main.duration = 0.4f;
        e.main.loop = false;
        e.main.playOnAwake = true;
        e.main.startLifetime = {0.2f, 0.38f};
        e.main.startSpeed = {3.5f, 6.5f};
        e.main.startSize = {0.1f, 0.2f};
        e.main.startColor = {1.0f, 0.97f, 0.8f, 1.0f};
        e.main.gravityModifier = 1.2f;
        e.main.maxParticles = 40;
        e.main.simulationSpace = engine::ParticleSimulationSpace::World;
        e.emission.rateOverTime = 0.0f;
        // All 16 sparks are born at time 0 and no others follow, as the rate is 0. The
        // longest-lived is gone at 0.38 s, just inside the 0.4 s duration.
        e.emission.bursts = {{0.0f, 16}};
        e.shape.shapeType = engine::ParticleShapeType::Sphere;
        e.shape.radius = 0.08f;
        e.colorOverLifetime.enabled = true;
        e.colorOverLifetime.color.SetKeys({{Color::white, 0.0f}, {{1.0f, 0.75f, 0.25f, 1.0f}, 1.0f}},
                                          {{1.0f, 0.0f}, {0.0f, 1.0f}});
    });
}

}  // namespace

void RegisterDartTemplates(engine::EngineContext& context) {
    RegisterPlayerDart(context);
    RegisterEnemyDart(context, NameCode::PoolDart_Enemy, kEnemyLook, 1);
    RegisterEnemyDart(context, NameCode::PoolDart_Enemy_Biggest, kBiggestLook, 1);
    RegisterWallSparks(context);
}

std::vector<Pool> DartPools() {
    return {
        Pool(std::string(NameCode::PoolDart_Player), 1, PoolType::Obj, true),
        Pool(std::string(NameCode::PoolDart_Enemy), 6, PoolType::Obj, true),
        Pool(std::string(NameCode::PoolDart_Enemy_Biggest), 3, PoolType::Obj, true),
        Pool(std::string(NameCode::PoolDartCollisionPart), 4, PoolType::Obj, true),
    };
}
