/*
 * Registers builders for the finish line, the flying coin and the hit particles under their names
 * in the context's template library, then calls the registration functions for the ninja, darts,
 * enemies, arrow, props and hints. Each builder receives an empty root object and adds components
 * and children to it. The materials and the coin sprite are created once and captured by the
 * builders, so all instances share them. The finish line also goes into the level catalog, with a
 * width value that a level can set; its apply step finds the built children by name and refits
 * them.
 */
#include "content/game_templates.h"

#include <memory>
#include <string>

#include "content/arrow_template.h"
#include "content/dart_templates.h"
#include "content/enemy_templates.h"
#include "content/hint_templates.h"
#include "content/ninja_template.h"
#include "content/prop_templates.h"
#include "framework/name_code.h"
#include "level/file/level_template_entry.h"
#include "level/file/level_value_rule.h"
#include "level/file/level_values.h"
#include "level/finish_line.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/primitives.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::PrimitiveType;
using engine::Vector3;

namespace {

// Used both for the built shape and as the default of the "width" value, so the two agree. Change
// it here only.
constexpr float kFinishDefaultWidth = 6.0f;
constexpr float kFinishPostHeight = 2.6f;

std::shared_ptr<Material> MakeMaterial(const char* shader, const std::string& name, const Color& color) {
    auto m = std::make_shared<Material>(shader, name);
    m->SetColor("_BaseColor", color);
    return m;
}

// A child of `parent` showing a primitive.
engine::MeshRenderer& Part(GameObject& parent, const std::string& name, PrimitiveType type, const Vector3& at,
                           const Vector3& scale, std::shared_ptr<Material> material) {
    // Position and scale are local to the parent. The renderer is returned so that a caller can
    // adjust it further, as the finish strip does to drop its shadow.
    GameObject& o = parent.context().CreateObject(name, &parent.transform());
    o.transform().SetLocalPosition(at);
    o.transform().SetLocalScale(scale);
    auto& r = o.AddComponent<engine::MeshRenderer>();
    r.mesh = engine::Primitives::Get(type);
    r.SetMaterial(std::move(material));
    return r;
}

// A burst of big particles that plays once when asked (or each time its object becomes active).
engine::ParticleEffect& Burst(GameObject& o, const Color& from, const Color& to, int count, float speed, float size,
                              float gravity, bool playOnAwake) {
    auto& e = o.AddComponent<engine::ParticleEffect>();
    e.main.duration = 1.0f;
    e.main.loop = false;
    e.main.playOnAwake = playOnAwake;
    e.main.startLifetime = {0.5f, 0.9f};
    // Speed and size each vary from 60% of the given value up to all of it: a speed of 5 gives 3
    // to 5.
    e.main.startSpeed = {speed * 0.6f, speed};
    e.main.startSize = {size * 0.6f, size};
    e.main.startColor = from;
    e.main.gravityModifier = gravity;
    e.main.maxParticles = 200;
    e.main.simulationSpace = engine::ParticleSimulationSpace::World;
    // With no continuous rate, the single burst at time 0 is the only source of particles. A count
    // above the maxParticles of 200 would be capped.
    e.emission.rateOverTime = 0.0f;
    e.emission.bursts = {{0.0f, count}};
    e.shape.shapeType = engine::ParticleShapeType::Sphere;
    e.shape.radius = 0.2f;
    e.colorOverLifetime.enabled = true;
    // The colour blends over the whole lifetime, while the alpha stays full until 70% of it and
    // then fades to zero, so particles do not pop out of sight.
    e.colorOverLifetime.color.SetKeys({{from, 0.0f}, {to, 1.0f}}, {{1.0f, 0.0f}, {1.0f, 0.7f}, {0.0f, 1.0f}});
    e.sizeOverLifetime.enabled = true;
    e.sizeOverLifetime.size = engine::LinearCurve::Linear(1.0f, 0.4f);
    return e;
}

// The pieces of the finish line that follow its width.
void FitFinishLine(GameObject& root, float width) {
    // Pieces are looked up by the names the builder gave them, and one that is not found is
    // skipped without a message. Renaming a part there means renaming it here too.
    engine::Transform& t = root.transform();
    if (auto* trigger = root.GetComponent<engine::BoxCollider>()) trigger->SetSize({width, 2.0f, 1.2f});
    if (engine::Transform* strip = t.Find("Strip")) strip->SetLocalScale({width, 0.04f, 1.2f});
    if (engine::Transform* bar = t.Find("Banner")) bar->SetLocalScale({width + 0.5f, 0.45f, 0.3f});
    // The posts stand just outside the strip. At width 10 the side is 5.2, so a post 0.3 thick
    // starts at 5.05, past the strip's edge at 5.0, and the 10.5 wide banner reaches to 5.25, over
    // both posts.
    const float side = width * 0.5f + 0.2f;
    // Only x follows the width; each piece keeps its own height. The middle confetti stays at x 0
    // and needs no move.
    for (const char* name : {"PostLeft", "ConfettiLeft"})
        if (engine::Transform* p = t.Find(name)) p->SetLocalPosition({-side, p->localPosition().y, 0.0f});
    for (const char* name : {"PostRight", "ConfettiRight"})
        if (engine::Transform* p = t.Find(name)) p->SetLocalPosition({side, p->localPosition().y, 0.0f});
}

// The finish line: a trigger across the way, a chequered strip on the ground under a glowing arch, and three
// bursts of confetti (direct children, so the finish line plays them when the player arrives).
void RegisterFinishLine(engine::EngineContext& context, LevelTemplateCatalog& catalog) {
    auto checker = std::make_shared<Material>("Lit", "FinishStrip");
    checker->SetTexture("_BaseMap", engine::Texture::Checker(64, 8, Color::white, {0.12f, 0.12f, 0.14f, 1.0f}));
    checker->SetTextureScale("_BaseMap", {6.0f, 1.0f});
    auto post = MakeMaterial("Lit", "FinishPost", {0.93f, 0.93f, 0.96f, 1.0f});
    auto glow = MakeMaterial("Unlit", "FinishGlow", {1.0f, 0.84f, 0.25f, 1.0f});
    // Captured by value, so the builder holds its own references to the three materials after this
    // function has returned.
    context.templates().Register(std::string(NameCode::FinishLine), [=](GameObject& root) {
        root.SetTag(std::string(NameCode::FinishLine));
        // Two units high and raised by one, so the trigger reaches from the ground up to 2.
        auto& trigger =
            root.AddComponent<engine::BoxCollider>(Vector3{kFinishDefaultWidth, 2.0f, 1.2f}, Vector3{0.0f, 1.0f, 0.0f});
        trigger.SetTrigger(true);
        root.AddComponent<FinishLine>();
        Part(root, "Strip", PrimitiveType::Box, {0.0f, 0.02f, 0.0f}, {kFinishDefaultWidth, 0.04f, 1.2f}, checker)
            .castShadows = false;
        // The same formula as in FitFinishLine, 3.2 at the default width. Keep both in step, or a
        // refit at the default width would shift the posts.
        const float side = kFinishDefaultWidth * 0.5f + 0.2f;
        Part(root, "PostLeft", PrimitiveType::Box, {-side, kFinishPostHeight * 0.5f, 0.0f},
             {0.3f, kFinishPostHeight, 0.3f}, post);
        Part(root, "PostRight", PrimitiveType::Box, {side, kFinishPostHeight * 0.5f, 0.0f},
             {0.3f, kFinishPostHeight, 0.3f}, post);
        Part(root, "Banner", PrimitiveType::Box, {0.0f, kFinishPostHeight, 0.0f},
             {kFinishDefaultWidth + 0.5f, 0.45f, 0.3f}, glow);
        const Color gold{1.0f, 0.85f, 0.2f, 1.0f};
        const Color pink{1.0f, 0.35f, 0.6f, 1.0f};
        const Color cyan{0.3f, 0.9f, 1.0f, 1.0f};
        const struct {
            const char* name;
            Vector3 at;
            Color from, to;
        } bursts[] = {{"ConfettiLeft", {-side, kFinishPostHeight + 0.3f, 0.0f}, gold, pink},
                      {"ConfettiMiddle", {0.0f, kFinishPostHeight + 0.4f, 0.0f}, cyan, gold},
                      {"ConfettiRight", {side, kFinishPostHeight + 0.3f, 0.0f}, pink, cyan}};
        for (const auto& b : bursts) {
            GameObject& o = root.context().CreateObject(b.name, &root.transform());
            o.transform().SetLocalPosition(b.at);
            // Not played on awake, as the confetti has to wait for the player's arrival.
            Burst(o, b.from, b.to, 40, 5.0f, 0.35f, 0.6f, false);
        }
    });
    LevelTemplateEntry entry;
    entry.name = std::string(NameCode::FinishLine);
    entry.kind = LevelEntryKind::FinishLine;
    // Widths from 2 to 40, with the builder's own width as the default.
    entry.values = {LevelValueRule::Number("width", 2.0f, 40.0f, kFinishDefaultWidth)};
    entry.apply = [](GameObject& instance, const LevelValues& values) {
        FitFinishLine(instance, values.Number("width"));
    };
    catalog.Register(std::move(entry));
}

// The icon that flies into the money counter: a gold coin picture on the UI.
void RegisterMoneyIcon(engine::EngineContext& context) {
    auto coin = std::make_shared<engine::Sprite>("MoneyIcon", engine::SpriteShape::Coin);
    context.templates().Register(std::string(NameCode::PoolUIMoney), [coin](GameObject& root) {
        root.AddComponent<engine::RectTransform>().Place({0.5f, 0.5f}, {80.0f, 80.0f}, {0.0f, 0.0f});
        auto& image = root.AddComponent<engine::Image>();
        image.sprite = coin;
        image.color = {1.0f, 0.80f, 0.20f, 1.0f};
        // The flying coin must not take touches meant for the widgets it passes over.
        image.raycastTarget = false;
    });
}

// The hit particles, one pool each: in the colour of what was hit; the oil barrel's is a big ball of fire that
// darkens to smoke.
void RegisterHitParticles(engine::EngineContext& context) {
    // The colours run from the first at birth to the second at the end of a particle's life.
    const struct {
        std::string_view name;
        Color from, to;
        float speed;
        int count;
        float size;
    } kinds[] = {
        {NameCode::PoolCollisionBox, {0.82f, 0.58f, 0.32f, 1.0f}, {0.55f, 0.36f, 0.18f, 1.0f}, 4.0f, 24, 0.3f},
        {NameCode::PoolCollisionOil, {1.0f, 0.75f, 0.15f, 1.0f}, {0.2f, 0.16f, 0.16f, 1.0f}, 7.0f, 70, 0.7f},
        {NameCode::PoolCollisionWall, {0.85f, 0.45f, 0.3f, 1.0f}, {0.9f, 0.85f, 0.8f, 1.0f}, 4.0f, 24, 0.3f},
        {NameCode::PoolCollisionEnemy, {1.0f, 0.35f, 0.25f, 1.0f}, {1.0f, 0.8f, 0.3f, 1.0f}, 5.0f, 24, 0.3f},
        {NameCode::PoolCollisionEnemyDart, {0.9f, 0.95f, 1.0f, 1.0f}, {0.5f, 0.6f, 0.7f, 1.0f}, 5.0f, 24, 0.3f}};
    // The builder copies its row, because the table is local to this function and a reference
    // would dangle.
    for (const auto& k : kinds)
        context.templates().Register(std::string(k.name), [k](GameObject& root) {
            // The count also picks the gravity: the oil barrel's 70 particles get -0.3 and drift
            // upwards like smoke, the others with 24 fall at 1.0. A new kind with more than 24
            // particles would rise too. Playing on awake restarts the effect whenever a pooled
            // object is activated again.
            Burst(root, k.from, k.to, k.count, k.speed, k.size, k.count > 24 ? -0.3f : 1.0f, true);
        });
}

}  // namespace

// Functions that also take the catalog can add entries that levels may place; the others are given
// only the context's template library.
void RegisterGameTemplates(engine::EngineContext& context, LevelTemplateCatalog& catalog) {
    RegisterFinishLine(context, catalog);
    RegisterMoneyIcon(context);
    RegisterHitParticles(context);
    RegisterNinjaTemplate(context);
    RegisterDartTemplates(context);
    RegisterEnemyTemplates(context, catalog);
    RegisterArrowTemplate(context);
    RegisterPropTemplates(context, catalog);
    RegisterHintTemplates(context, catalog);
}
