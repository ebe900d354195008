#include "content/ninja_template.h"

#include <memory>
#include <string>

#include "content/ninja_animation.h"
#include "content/ninja_body.h"
#include "framework/name_code.h"
#include "platform/core/engine_context.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/physics/character_mover.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/particle_effect.h"
#include "platform/render/texture.h"
#include "player/_animation_event.h"
#include "player/player_animation_controller.h"
#include "player/player_controller.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

const Color kCyan{0.35f, 0.92f, 1.0f, 1.0f};
constexpr float kTeleportMoveTime = 0.2f;
// The landing burst comes just before the dash ends (when the effect is stopped), where the ninja arrives.
constexpr float kTeleportLandBurst = kTeleportMoveTime - 0.03f;

// A dashed line on the ground along the throw, bright at the ninja and fading toward its end.
engine::LineRenderer& AimLine(GameObject& root, const std::shared_ptr<engine::Material>& dashes) {
    GameObject& o = root.context().CreateObject("AimLine", &root.transform());
    o.transform().SetLocalPosition({0.0f, 0.07f, 0.0f});
    auto& line = o.AddComponent<engine::LineRenderer>();
    line.SetMaterial(dashes);
    line.textureMode = engine::LineTextureMode::Tile;
    line.startWidth = 0.26f;
    line.endWidth = 0.1f;
    line.startColor = {0.9f, 1.0f, 1.0f, 1.0f};
    line.endColor = {kCyan.r, kCyan.g, kCyan.b, 0.2f};
    line.castShadows = false;
    line.SetPositionCount(2);
    return line;
}

// A cyan burst where the ninja leaves, a streak of sparks along its dash (world space, left behind) and a
// second burst where it lands: the dash lasts the controller's 0.2 s move time, and the effect stops at its end.
engine::ParticleEffect& TeleportBurst(GameObject& root) {
    GameObject& o = root.context().CreateObject("TelePort", &root.transform());
    o.transform().SetLocalPosition({0.0f, 0.9f, 0.0f});
    auto& e = o.AddComponent<engine::ParticleEffect>();
    e.main.duration = 1.0f;
    e.main.loop = true;
    e.main.playOnAwake = false;
    e.main.startLifetime = {0.3f, 0.5f};
    e.main.startSpeed = {1.0f, 3.5f};
    e.main.startSize = {0.25f, 0.5f};
    e.main.startColor = kCyan;
    e.main.gravityModifier = -0.15f;
    e.main.maxParticles = 150;
    e.main.simulationSpace = engine::ParticleSimulationSpace::World;
    e.emission.rateOverTime = 140.0f;
    e.emission.bursts = {{0.0f, 26}, {kTeleportLandBurst, 26}};
    e.shape.shapeType = engine::ParticleShapeType::Sphere;
    e.shape.radius = 0.45f;
    e.colorOverLifetime.enabled = true;
    e.colorOverLifetime.color.SetKeys({{{0.9f, 1.0f, 1.0f, 1.0f}, 0.0f}, {kCyan, 1.0f}},
                                      {{1.0f, 0.0f}, {0.8f, 0.5f}, {0.0f, 1.0f}});
    e.sizeOverLifetime.enabled = true;
    e.sizeOverLifetime.size = engine::LinearCurve::Linear(1.0f, 0.2f);
    return e;
}

}  // namespace

void RegisterNinjaTemplate(engine::EngineContext& context) {
    // Shared by every ninja made from the template: the materials, the clips and their controller.
    const std::shared_ptr<engine::Material> alive = NinjaBody::AliveMaterial();
    const std::shared_ptr<engine::Material> dead = NinjaBody::DeadMaterial();
    const std::shared_ptr<engine::AnimatorController> controller = MakeNinjaAnimatorController();
    auto dashes = std::make_shared<engine::Material>("Sprites/Default", "AimLine");
    dashes->SetTexture("_BaseMap", engine::Texture::Stripes(32, 2, Color::white, {1.0f, 1.0f, 1.0f, 0.15f}));

    context.templates().Register(std::string(kNinjaTemplate), [=](GameObject& root) {
        root.SetTag(std::string(NameCode::Player));
        root.SetLayer(NameCode::LayerPlayer);
        root.AddComponent<engine::CharacterMover>(0.35f, 1.8f, Vector3{0.0f, 0.9f, 0.0f});
        root.AddComponent<PlayerAnimationController>();
        auto& player = root.AddComponent<PlayerController>();
        player.mat_PlayerIdel = alive;
        player.mat_PlayerDead = dead;
        player.m_Controller = controller;
        player.m_Force = 24.0f;  // the dart weighs 1 kg: 24 m/s, a 14 m wide level crossed in 0.6 s
        player.moveTime = kTeleportMoveTime;
        player.playerHealth = 3;

        GameObject& model = root.context().CreateObject("Model", &root.transform());
        auto& animator = model.AddComponent<engine::Animator>();
        animator.SetController(controller);
        model.AddComponent<_AnimationEvent>();
        NinjaBody::Build(model, alive);

        // Where the throwing hand lets go of the dart at the release of the throw: in front, at chest height.
        GameObject& shoot = root.context().CreateObject("ShootPoint", &root.transform());
        shoot.transform().SetLocalPosition({0.22f, 1.1f, 0.55f});
        player.shootPoint = shoot.transform();
        AimLine(root, dashes);
        player.particle_TelePort = TeleportBurst(root);
        root.SetActive(false);
    });
}
