/*
 * Registers the coin twice under one name: as a template that builds its objects, and as a
 * catalogue entry that says which values a level file may set and how they reach an instance. The
 * materials are made once and captured by the builder, so its coins are given the same three. One
 * table of eases serves both the list of accepted names and their lookup.
 */
#include "content/prop_coin_template.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/name_code.h"
#include "level/file/level_template_entry.h"
#include "level/file/level_value_rule.h"
#include "level/file/level_values.h"
#include "platform/core/game_object.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/primitives.h"
#include "platform/render/trail_renderer.h"
#include "props/base_rotation.h"
#include "props/coin.h"

using engine::Color;
using engine::Ease;
using engine::GameObject;
using engine::Vector3;

namespace {

// The discs, the trail and the trigger all hang at this height, so they shift together when it
// changes.
constexpr float kCoinHeight = 0.7f;  // the disc's centre above the root
constexpr Color kGold{1.0f, 0.78f, 0.16f, 1.0f};
constexpr Color kPale{1.0f, 0.93f, 0.55f, 1.0f};

// The eases a level file may give the rise, by name.
const std::vector<std::pair<std::string, Ease>>& RiseEases() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. A pair added here is both offered to level files and applied.
    static const std::vector<std::pair<std::string, Ease>> eases = {
        {"OutBack", Ease::OutBack},   {"OutCubic", Ease::OutCubic}, {"OutQuad", Ease::OutQuad},
        {"OutSine", Ease::OutSine},   {"InOutSine", Ease::InOutSine}, {"Linear", Ease::Linear},
        {"OutElastic", Ease::OutElastic}, {"OutBounce", Ease::OutBounce}};
    return eases;
}

void Disc(GameObject& parent, const std::string& name, float diameter, float thickness,
          std::shared_ptr<engine::Material> material) {
    GameObject& o = parent.context().CreateObject(name, &parent.transform());
    o.transform().SetLocalPosition({0.0f, kCoinHeight, 0.0f});
    // The cylinder's axis is y, so the diameter goes on x and z; the quarter turn about x then
    // stands the disc upright, its flat faces along z.
    o.transform().SetLocalScale({diameter, thickness, diameter});
    o.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    auto& r = o.AddComponent<engine::MeshRenderer>();
    r.mesh = engine::Primitives::Get(engine::PrimitiveType::Cylinder);
    r.SetMaterial(std::move(material));
}

// The streak and golden sparkles that follow the rising coin.
GameObject& Trail(GameObject& root) {
    GameObject& o = root.context().CreateObject("Trail", &root.transform());
    o.transform().SetLocalPosition({0.0f, kCoinHeight, 0.0f});
    auto& streak = o.AddComponent<engine::TrailRenderer>();
    streak.time = 0.35f;
    streak.minVertexDistance = 0.05f;
    streak.startWidth = 0.5f;
    streak.endWidth = 0.0f;
    streak.castShadows = false;
    streak.colorGradient.SetKeys({{kPale, 0.0f}, {kGold, 1.0f}}, {{0.9f, 0.0f}, {0.0f, 1.0f}});
    auto& e = o.AddComponent<engine::ParticleEffect>();
    e.main.duration = 1.0f;
    e.main.loop = true;
    e.main.playOnAwake = true;
    e.main.startLifetime = {0.3f, 0.6f};
    e.main.startSpeed = {0.3f, 1.0f};
    e.main.startSize = {0.08f, 0.16f};
    e.main.startColor = kPale;
    // At 40 a second and at most 0.6 s of life, about 24 sparkles live at once, which stays under
    // this cap.
    e.main.maxParticles = 40;
    // World space leaves the sparkles behind as the coin moves on.
    e.main.simulationSpace = engine::ParticleSimulationSpace::World;
    e.emission.rateOverTime = 40.0f;
    e.shape.shapeType = engine::ParticleShapeType::Sphere;
    e.shape.radius = 0.3f;
    e.colorOverLifetime.enabled = true;
    e.colorOverLifetime.color.SetKeys({{Color::white, 0.0f}, {kGold, 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    return o;
}

}  // namespace

void RegisterCoinTemplate(engine::EngineContext& context, LevelTemplateCatalog& catalog) {
    auto gold = std::make_shared<engine::Material>("Lit", "CoinGold");
    gold->SetColor("_BaseColor", kGold);
    auto rim = std::make_shared<engine::Material>("Unlit", "CoinRim");
    rim->SetColor("_BaseColor", kPale);
    auto mark = std::make_shared<engine::Material>("Unlit", "CoinMark");
    mark->SetColor("_BaseColor", {0.85f, 0.55f, 0.05f, 1.0f});
    context.templates().Register(std::string(NameCode::PoolCoin), [=](GameObject& root) {
        // The sphere spans heights 0.25 to 1.15 and reaches 0.06 past the rim's radius of 0.39; as
        // a trigger it detects overlap without blocking.
        root.AddComponent<engine::SphereCollider>(0.45f, Vector3{0.0f, kCoinHeight, 0.0f}).SetTrigger(true);
        // The narrower a disc, the thicker it is (0.05, 0.08, then 0.1), so each stands out on
        // both sides of the one around it. With equal thickness their faces would coincide and
        // flicker.
        Disc(root, "Rim", 0.78f, 0.05f, rim);
        Disc(root, "Face", 0.7f, 0.08f, gold);
        Disc(root, "Mark", 0.34f, 0.1f, mark);
        GameObject& trail = Trail(root);
        auto& coin = root.AddComponent<Coin>();
        coin.trail = engine::Handle<GameObject>(&trail);
        auto& spin = root.AddComponent<BaseRotation>();
        spin.direction = DirectionEnum::Y;
        spin.speed = 180.0f;
    });
    std::vector<std::string> easeNames;
    for (const auto& [name, ease] : RiseEases()) easeNames.push_back(name);
    LevelTemplateEntry entry;
    entry.name = std::string(NameCode::PoolCoin);
    entry.kind = LevelEntryKind::Coin;
    // These names must match the ones read in apply below. The lower bound of 0.05 keeps zero out
    // of the range of upTime.
    entry.values = {LevelValueRule::Number("offestY", 0.0f, 10.0f, Coin::kDefaultOffestY),
                    LevelValueRule::Number("upTime", 0.05f, 10.0f, Coin::kDefaultUpTime),
                    LevelValueRule::Text("upEase", easeNames, "OutBack")};
    entry.apply = [](GameObject& instance, const LevelValues& values) {
        auto* coin = instance.GetComponent<Coin>();
        if (!coin) return;
        coin->offestY = values.Number("offestY");
        coin->upTime = values.Number("upTime");
        // Turns the name back into an ease; a name outside the table would leave upEase as it was.
        for (const auto& [name, ease] : RiseEases())
            if (name == values.Text("upEase")) coin->upEase = ease;
    };
    catalog.Register(std::move(entry));
}
